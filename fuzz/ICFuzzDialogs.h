#pragma once
// The importers' fuzz targets run without windows: every progress window the importers ask for
// is none, so that an import runs to its end (or its refusal) unattended.

#include <functional>
#include <memory>
#include <string>

#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"

namespace icfuzz {

class NoProgressDialogs : public KVDialogFactory {
public:
    std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string&, ProgressModality,
                                                           ProgressCancel) override {
        return nullptr;
    }
    std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override { return nullptr; }
    std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(const std::string&,
                                                                        const std::string&,
                                                                        std::function<void()>) override {
        return nullptr;
    }
};

// Installs the factory once, for the process.
inline void InstallNoProgressDialogs() {
    KVDialogFactory::ExchangeInstance(std::make_unique<NoProgressDialogs>());
}

}  // namespace icfuzz
