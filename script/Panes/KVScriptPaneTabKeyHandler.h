#pragma once
// KVScriptPaneTabKeyHandler: Tab in the script pane.

#include "script/Panes/KVScriptPaneKeyHandler.h"

// Tab (Shift+Tab backwards) in an empty paragraph gives it the element that follows on Tab; at
// the end of a non-empty paragraph it opens a paragraph of that element; in the middle of a
// paragraph it does nothing. Smart typing is offered the key first. One undo step.
class KVScriptPaneTabKeyHandler : public KVScriptPaneKeyHandler {
public:
    KVScriptPaneTabKeyHandler(const KVKeyEvent& event, KVTextPane* pane, KVSPText& text)
        : KVScriptPaneKeyHandler(event, nullptr, pane, text) {}

    bool HandleKey() override;

private:
    // The caret at the end of its paragraph's text, or just before the closing ")" of a
    // Parenthetical.
    bool IsCaretAtParagraphEnd();
    void ApplyTabElement();

    bool mStartedParagraph = false;
};
