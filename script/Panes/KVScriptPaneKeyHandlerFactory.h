#pragma once
// KVScriptPaneKeyHandlerFactory: the key-handler factory of the script pane.

#include <memory>

#include "FolioText/Keys/KVKeyHandlerFactory.h"

class KVSPText;
class KVTextKeyEvent;

// Wraps the general factory with the screenplay meaning of the keys: Return may not split a Scene
// Heading, Character, Parenthetical or Transition past its start, Tab turns the paragraph into
// the next element or opens one, Space in an empty paragraph goes to smart typing, the arrows
// move in an open smart-typing list, and Control+Shift with "<" or ">" flips a paragraph's
// alternates. Every script-pane handler but Tab's falls back on the general factory's handler of
// the same key.
class KVScriptPaneKeyHandlerFactory : public KVKeyHandlerFactory {
public:
    // The text (not owned; the pane keeps it attached while the factory lives) may be null: every
    // key then goes to the general factory.
    KVScriptPaneKeyHandlerFactory(std::unique_ptr<KVNavigationKeyHandlerFactory> navigation, KVSPText* text);

    std::unique_ptr<KVKeyHandler> CreateKeyHandler(KVTextPane* pane, const KVKeyEvent& event) override;

    // Return inside a restricted element past its start, or Tab (Shift+Tab in Scene Headings and
    // Actions) inside a non-empty paragraph before its end; the closing ")" of a Parenthetical
    // counts as its end.
    bool IsBlockedKey(const KVTextKeyEvent& event) const;

    KVSPText* GetText() const { return mText; }

private:
    std::unique_ptr<KVKeyHandler> CreateScriptHandler(KVTextPane* pane, const KVKeyEvent& event);

    KVSPText* mText;
};
