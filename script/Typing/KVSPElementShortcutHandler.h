#pragma once
// KVSPElementShortcutHandler: the keys that give the caret paragraph another element.

#include "script/Typing/KVSPKeyHandler.h"
#include "script/Typing/KVSPTypingParagraphs.h"

class KVElement;
class KVSPText;

// An element's shortcut key (a function key, or any key with Command, named as the element's
// shortcut) gives the caret paragraph that element, as one undo step. Unless Option is held the
// caret is first isolated in a paragraph of its own; dialogue split by a paragraph of another
// kind keeps its speaker below the split. Keeps no state.
class KVSPElementShortcutHandler final : public KVSPKeyHandler {
public:
    // The text (not owned) outlives its handler.
    explicit KVSPElementShortcutHandler(KVSPText& text) : mText(text), mParagraphs(text) {}

    bool HandleKey(KVTextKeyEvent& event) override;
    // Whether HandleKey would take the key.
    bool Claims(const KVTextKeyEvent& event) const;

private:
    void SplitDialogueAroundCaret(int caret, const KVElement& target);

    KVSPText& mText;
    KVSPTypingParagraphs mParagraphs;
};
