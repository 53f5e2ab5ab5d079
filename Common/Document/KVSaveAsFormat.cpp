#include "Common/Document/KVSaveAsFormat.h"

#include <utility>

#include "Common/Document/KVNullSaveAsFormat.h"

namespace {

// The shared null format, made on first use (safe from other static initialisers) and destroyed at
// exit; handles that outlive it keep their own reference.
std::shared_ptr<KVSaveAsFormatImp> NullFormatImp() {
    static const std::shared_ptr<KVSaveAsFormatImp> nullFormat = std::make_shared<KVNullSaveAsFormat>();
    return nullFormat;
}

}  // namespace

KVSaveAsFormat::KVSaveAsFormat() : mImp(NullFormatImp()) {}

KVSaveAsFormat::KVSaveAsFormat(KVSaveAsFormatImp* format)
    : KVSaveAsFormat(std::unique_ptr<KVSaveAsFormatImp>(format)) {}

KVSaveAsFormat::KVSaveAsFormat(std::unique_ptr<KVSaveAsFormatImp> format)
    : mImp(format ? std::shared_ptr<KVSaveAsFormatImp>(std::move(format)) : NullFormatImp()) {}

const KVSaveAsFormat& KVSaveAsFormat::GetNullFormat() {
    static const KVSaveAsFormat nullFormat;
    return nullFormat;
}

std::string KVSaveAsFormat::GetExtension() const {
    return mImp->GetExtension();
}

std::string KVSaveAsFormat::GetDescription() const {
    return mImp->GetDescription();
}

void KVSaveAsFormat::Save(KVDocument& document, const KVFileSpec& target, bool flag) const {
    if (mImp->GetExtension().empty()) return;
    if (mImp->GetDescription().empty()) return;
    mImp->Save(document, target, flag);
}
