#pragma once
// The set-up of the import and export benchmarks: no progress window (the work alone is
// measured), US Letter pages, the engine's globals, each put back as it was.

#include <functional>
#include <memory>
#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"
#include "bench/BenchScriptModel.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace KorvelBench {

// No progress window: the work alone is measured.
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

class InterchangeScope {
public:
    InterchangeScope() : mPrevious(KVDialogFactory::ExchangeInstance(std::make_unique<NoProgressDialogs>())) {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
    }
    ~InterchangeScope() {
        KVNotificationCenter::GetInstance().Perform();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        KVDialogFactory::ExchangeInstance(std::move(mPrevious));
    }
    InterchangeScope(const InterchangeScope&) = delete;
    InterchangeScope& operator=(const InterchangeScope&) = delete;

private:
    KorvelBench::BenchEngineScope mEngine;
    std::unique_ptr<KVDialogFactory> mPrevious;
};

}  // namespace KorvelBench
