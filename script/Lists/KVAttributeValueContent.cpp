#include "script/Lists/KVAttributeValueContent.h"

#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Notify/KVAttributeValueStyledText.h"
#include "FolioText/Text/KVFolioText.h"

KVAttributeValue<std::shared_ptr<KVFolioText>>::KVAttributeValue() : mValue(std::make_shared<KVFolioText>()) {
    ApplyDefaultStyledTextFormat(*mValue);
}

KVAttributeValue<std::shared_ptr<KVFolioText>>::KVAttributeValue(std::shared_ptr<KVFolioText> body)
    : mValue(std::move(body)) {
    KV_ASSERT(mValue != nullptr);
}

KVAttributeValue<std::shared_ptr<KVFolioText>>::KVAttributeValue(BodyMaker maker) : mMaker(std::move(maker)) {
    KV_ASSERT(mMaker != nullptr);
}

KVAttributeValue<std::shared_ptr<KVFolioText>>::~KVAttributeValue() = default;

void KVAttributeValue<std::shared_ptr<KVFolioText>>::SetValue(std::shared_ptr<KVFolioText> value) {
    mMaker = nullptr;
    mValue = std::move(value);
    ReportChange();
}

void KVAttributeValue<std::shared_ptr<KVFolioText>>::SetUndoMgr(KVUndoMgr* undoMgr) {
    mUndoMgr = undoMgr;
    if (!mMaker && mValue) mValue->SetUndoMgr(undoMgr);
}

// The maker is let go before it runs, so that a maker that throws is not run again on a body
// that then stays empty.
void KVAttributeValue<std::shared_ptr<KVFolioText>>::MakeBody() const {
    const BodyMaker maker = std::exchange(mMaker, nullptr);
    mValue = maker();
    KV_ASSERT(mValue != nullptr);
    if (mUndoMgr) mValue->SetUndoMgr(mUndoMgr);
}
