#include "panes/Edit/KVFolioTextEdit.h"

#include <utility>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

// Not a control character of either range, nor the unit of a key without characters.
bool IsPrintableUnit(char16_t unit) {
    return unit >= 0x20 && unit != 0x7F && !(unit >= 0x80 && unit < 0xA0) && unit != 0xFFFF;
}

}  // namespace

KVFolioTextEdit::KVFolioTextEdit(KVUndoMgr* undoMgr)
    : KVFolioTextEdit(std::make_shared<KVFolioText>(undoMgr)) {}

KVFolioTextEdit::KVFolioTextEdit(std::shared_ptr<KVFolioText> text) : mText(std::move(text)) {
    SetMouseListener(std::make_unique<KVFolioMouseListener>(*mText));
    // The edit follows its text's changes, whoever makes them.
    RegisterObservers();
}

KVFolioTextEdit::~KVFolioTextEdit() {
    // What the text posts from here on reaches no platform edit any more; only its end is heard.
    mEnding = true;
    // The text may be shared beyond the edit: it keeps no pointer to the edit.
    if (mText->KVFolioText::GetPane() == static_cast<KVDisplayPane*>(this))
        mText->SetPane(static_cast<KVDisplayPane*>(nullptr));
    mText->SetPaintSurface(KVPaintSurface());
}

void KVFolioTextEdit::FrameChanged() {
    mEditRect = GetViewBounds();
    mText->SetViewRect(TextRectFromBounds(mEditRect));
}

void KVFolioTextEdit::TypeKey(const KVKeyEvent& event) {
    if (!IsCharacterKey(event)) {
        HandleKey(event);
        return;
    }
    KVKeyEvent typed(false, false, false, KVClock::Now(), event.GetKey());
    mText->CharTyped(typed);
    KVNotificationCenter::GetInstance().PostNotification(
        kEditModified, static_cast<const KVDisplayPane*>(this)->GetSubjectSender());
}

bool KVFolioTextEdit::IsCharacterKey(const KVKeyEvent& event) const {
    const KVKey& key = event.GetKey();
    return !event.IsCommandDown() && key.IsCharacterKey() && IsPrintableUnit(key.GetCharacter());
}

bool KVFolioTextEdit::HandleKey(const KVKeyEvent& event) {
    AttachPaintSurface();
    return HandleKeyEvent(event);
}

void KVFolioTextEdit::HandleNavigation(const KVKeyEvent& event) {
    HandleKey(event);
}

void KVFolioTextEdit::HandleEscape() {
    if (mOwner) mOwner->EndEditing(*this);
}

void KVFolioTextEdit::HandleTab(KVFolioTextEditOwner::Direction direction) {
    if (mOwner) mOwner->MoveToField(*this, direction);
}

KVTextInterface* KVFolioTextEdit::GetTextInterface() {
    return mText.get();
}

KVScrollable* KVFolioTextEdit::GetScrollable() {
    return mText.get();
}

KVUndoable* KVFolioTextEdit::GetTextUndoable() {
    return mText.get();
}

KVKeyListener* KVFolioTextEdit::GetTextKeyListener() {
    return mText.get();
}

void KVFolioTextEdit::Notify(const KVNotification& notification) {
    if (mEnding && notification.GetName() != kKVSubjectWasDestroyed) return;
    KVTextDisplay::Notify(notification);
    if (mEnding) return;
    const void* textSender = static_cast<KVTextInterface&>(*mText).GetSubjectSender();
    if (!HasFocus() && notification.GetName() == kTextChanged && notification.GetSender() == textSender)
        TextChanged();
}

void KVFolioTextEdit::ViewResized() {
    FrameChanged();
}

void KVFolioTextEdit::AttachPaintSurface() {
    mText->SetPaintSurface(GetPaintSurface(), false);
}
