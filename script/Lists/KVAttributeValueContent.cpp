/*
 * Holds a list item's styled text either as a made text or as a maker that builds it on demand.
 * GetValue runs a waiting maker through MakeBody, and both setters go through Replace, which
 * resets what was noted about the old body before it reports. Change marks tie the rest together:
 * a kept form, or the standing of a new body, counts only while the text still carries the mark
 * noted for it.
 */
#include "script/Lists/KVAttributeValueContent.h"

#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Notify/KVAttributeValueStyledText.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocumentSettings.h"

// The mark can be read from the text here because mValue is declared before mNewMark in the class
// and so is set first.
KVAttributeValue<std::shared_ptr<KVFolioText>>::KVAttributeValue()
    : mValue(MakeNewBody()), mNewMark(ChangeMarkOf(*mValue)) {}

KVAttributeValue<std::shared_ptr<KVFolioText>>::KVAttributeValue(NewBody)
    : mMaker(&MakeNewBody), mMakesNewBody(true) {}

std::shared_ptr<KVFolioText> KVAttributeValue<std::shared_ptr<KVFolioText>>::MakeNewBody() {
    auto body = std::make_shared<KVFolioText>();
    ApplyDefaultStyledTextFormat(*body);
    return body;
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
    Replace(std::move(value), nullptr, nullptr);
}

void KVAttributeValue<std::shared_ptr<KVFolioText>>::SetWaitingValue(
    BodyMaker maker, std::shared_ptr<const KVKeptForm> source) {
    KV_ASSERT(maker != nullptr);
    Replace(nullptr, std::move(maker), std::move(source));
}

void KVAttributeValue<std::shared_ptr<KVFolioText>>::Replace(std::shared_ptr<KVFolioText> value,
                                                             BodyMaker maker,
                                                             std::shared_ptr<const KVKeptForm> source) {
    // Tested before the move below, which leaves maker in an unspecified state.
    mWaitsWithWords = maker != nullptr;
    mMaker = std::move(maker);
    mWaitingSource = mMaker ? std::move(source) : nullptr;
    mMakesNewBody = false;
    mNewMark = 0;
    mValue = std::move(value);
    mKeptForm.reset();
    mKeptMark = 0;
    // Comes after all fields are set, so whoever reacts to the report reads the new body.
    MoveChangeCount();
    ReportChange();
}

void KVAttributeValue<std::shared_ptr<KVFolioText>>::SetUndoMgr(KVUndoMgr* undoMgr) {
    mUndoMgr = undoMgr;
    // Looks at mValue directly, since GetValue would make a waiting body just to hand it the
    // manager; MakeBody does that later.
    if (!mMaker && mValue) mValue->SetUndoMgr(undoMgr);
}

// The maker is let go before it runs, so that a maker that throws is not run again on a body
// that then stays empty.
void KVAttributeValue<std::shared_ptr<KVFolioText>>::MakeBody() const {
    const BodyMaker maker = std::exchange(mMaker, nullptr);
    // The local keeps the source alive until the maker has returned.
    const std::shared_ptr<const KVKeptForm> source = std::exchange(mWaitingSource, nullptr);
    mValue = maker();
    KV_ASSERT(mValue != nullptr);
    if (mUndoMgr) mValue->SetUndoMgr(mUndoMgr);
    // Taken after the undo manager is set, so that step cannot make a fresh body look edited.
    if (mMakesNewBody) mNewMark = ChangeMarkOf(*mValue);
}

bool KVAttributeValue<std::shared_ptr<KVFolioText>>::IsNewBody() const {
    if (mMaker) return mMakesNewBody;
    // The test for 0 matters: a text without an engine document has mark 0 too and would equal an
    // unset mNewMark.
    return mNewMark != 0 && mValue && ChangeMarkOf(*mValue) == mNewMark;
}

const KVAttributeValue<std::shared_ptr<KVFolioText>>::KeptForm*
KVAttributeValue<std::shared_ptr<KVFolioText>>::GetKeptForm() const {
    if (!mKeptForm || mKeptMark == 0 || mMaker || !mValue) return nullptr;
    return ChangeMarkOf(*mValue) == mKeptMark ? mKeptForm.get() : nullptr;
}

void KVAttributeValue<std::shared_ptr<KVFolioText>>::SetKeptForm(std::unique_ptr<const KeptForm> form,
                                                                 std::uint64_t mark) {
    mKeptForm = std::move(form);
    mKeptMark = mKeptForm ? mark : 0;
}

// A mark is never 0, so a text without an engine document has none that could match.
std::uint64_t KVAttributeValue<std::shared_ptr<KVFolioText>>::ChangeMarkOf(const KVFolioText& text) {
    const TextEngine::MemoryRef document = text.GetEngineRef();
    return document ? TextEngine::GetChangeMark(document) : 0;
}
