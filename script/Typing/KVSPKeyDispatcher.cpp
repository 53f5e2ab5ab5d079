/*
 * Offers a key to the read-only check, smart typing and the handlers in turn until one takes it,
 * then shows smart typing the result once the key is done. Wherever an event is wrapped, the
 * element at the selection start is looked up again, because earlier steps may have changed it.
 * The Delete key handler carries state from HandleKeyDown to OnKeyHandled, so those two calls must
 * bracket a key.
 */
#include "script/Typing/KVSPKeyDispatcher.h"

#include <algorithm>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPText.h"
#include "script/Typing/KVSmartTypeHooks.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "script/Typing/KVTextMouseEvent.h"

// Members are built in the order the class declares them, so mMacros exists before mReturnKey is
// given it.
KVSPKeyDispatcher::KVSPKeyDispatcher(KVSPText& text)
    : mText(text),
      mMacros(text),
      mElementShortcuts(text),
      mReturnKey(text, mMacros),
      mDeleteKeys(text),
      mPunctuation(text),
      mTypedStyle(text),
      mHandlers{&mElementShortcuts, &mMacros, &mReturnKey, &mDeleteKeys, &mPunctuation} {}

bool KVSPKeyDispatcher::HandleKeyDown(KVKeyEvent& event) {
    // Comes before the short-circuit below, so a key taken by smart typing cannot leave an earlier
    // Delete key's element behind for RestyleAfterKey.
    mDeleteKeys.ForgetElement();
    KVTextKeyEvent textEvent(event, mText.GetElementAt(KVRangeSpec(mText.GetSelection().start)), mText);
    const bool handled =
        mText.IsReadOnly() || (mText.IsActive() && KVSmartTypeHooks::GetInstance().HandleKey(textEvent)) ||
        std::any_of(mHandlers.begin(), mHandlers.end(),
                    [&textEvent](KVSPKeyHandler* handler) { return handler->HandleKey(textEvent); });
    if (handled) textEvent.MarkHandled();
    return handled;
}

bool KVSPKeyDispatcher::ClaimsShortcutKey(const KVKeyEvent& event) {
    if (mText.IsReadOnly()) return false;
    // The wrapper needs a non-const event; the copy lets the caller's stay const.
    KVKeyEvent received(event);
    const KVTextKeyEvent textEvent(received, mText.GetElementAt(KVRangeSpec(mText.GetSelection().start)),
                                   mText);
    return mElementShortcuts.Claims(textEvent) || mMacros.Claims(textEvent);
}

void KVSPKeyDispatcher::HandleTypedCharacter(KVKeyEvent& event) {
    if (mMacros.HandleTypedCharacter(event.GetKey().GetCharacter())) event.SetHandled();
}

void KVSPKeyDispatcher::OnKeyHandled(const KVKeyEvent& event) {
    // Runs before the element lookup, so smart typing gets the element as the restyle left it.
    mDeleteKeys.RestyleAfterKey();
    if (!mText.IsActive() || mText.IsReadOnly()) return;
    KVKeyEvent received(event);
    KVTextKeyEvent textEvent(received, mText.GetElementAt(KVRangeSpec(mText.GetSelection().start)), mText);
    KVSmartTypeHooks::GetInstance().AfterKey(textEvent);
}

void KVSPKeyDispatcher::OnMouseClick(const KVMouseEvent& event) {
    if (!mText.IsActive()) return;
    KVTextMouseEvent textEvent(event, mText.GetElementTypeAt(KVRangeSpec(mText.GetSelection().start)), mText);
    KVSmartTypeHooks::GetInstance().HandleMouse(textEvent);
}

void KVSPKeyDispatcher::OnEditingFinished() {
    KVSmartTypeHooks::GetInstance().RefreshSession(mText);
}
