#pragma once
// KVSPKeyDispatcher: the screenplay text's keys, and its hand-over of keys and clicks to smart
// typing.

#include <array>

#include "script/Typing/KVSPDeleteKeyHandler.h"
#include "script/Typing/KVSPElementShortcutHandler.h"
#include "script/Typing/KVSPMacroTyper.h"
#include "script/Typing/KVSPPunctuationHandler.h"
#include "script/Typing/KVSPReturnKeyHandler.h"
#include "script/Typing/KVSPTypedParagraphStyle.h"

class KVKeyEvent;
class KVMouseEvent;
class KVSPText;

// The typing of one screenplay text (made with the text and deleted with it). Every key goes
// through these steps in order, and the first that uses the key marks it handled:
//   1. a read-only text takes every key and does nothing;
//   2. an active text offers the key to smart typing (KVSmartTypeHooks);
//   3. the screenplay's own keys, each kind with its handler: element shortcuts, macro shortcuts,
//      Return, the Delete keys, and the period and colon of scene headings and transitions;
//   4. the base text's keys (the text calls its base between HandleKeyDown and
//      HandleTypedCharacter);
//   5. the macro handler, offered the key's character.
// Owns the handlers, with their state (the pending macro and the macro handler, the element at
// the last Delete key), and the paragraph style a typed key keeps over a selection.
class KVSPKeyDispatcher {
public:
    // The text (not owned) outlives its dispatcher. Makes the text's macro handler (see
    // KVSPMacroTyper).
    explicit KVSPKeyDispatcher(KVSPText& text);
    KVSPKeyDispatcher(const KVSPKeyDispatcher&) = delete;
    KVSPKeyDispatcher& operator=(const KVSPKeyDispatcher&) = delete;

    // Steps 1 to 3; true when one of them handled the key, which is then marked handled.
    bool HandleKeyDown(KVKeyEvent& event);
    // Whether an element shortcut or a macro shortcut would take the key (nothing is run).
    bool ClaimsShortcutKey(const KVKeyEvent& event);
    // Step 5, for a key that nothing before handled: marked handled when the macro handler used it.
    void HandleTypedCharacter(KVKeyEvent& event);
    // After the key: the restyle after a Delete key (KVSPDeleteKeyHandler), then smart typing's
    // look at what the key did.
    void OnKeyHandled(const KVKeyEvent& event);
    // Around a typed key that replaces the selection (KVSPTypedParagraphStyle).
    void OnCharacterTyped() { mTypedStyle.Remember(); }
    void OnTextTyped() { mTypedStyle.Restore(); }
    // A press in an active text goes to smart typing.
    void OnMouseClick(const KVMouseEvent& event);
    // Smart typing picks its session for the caret paragraph again.
    void OnEditingFinished();

    KVSPMacroTyper& GetMacros() { return mMacros; }

private:
    KVSPText& mText;
    KVSPMacroTyper mMacros;
    KVSPElementShortcutHandler mElementShortcuts;
    KVSPReturnKeyHandler mReturnKey;
    KVSPDeleteKeyHandler mDeleteKeys;
    KVSPPunctuationHandler mPunctuation;
    KVSPTypedParagraphStyle mTypedStyle;
    // Step 3, in the order the handlers are asked.
    const std::array<KVSPKeyHandler*, 5> mHandlers;
};
