#pragma once
// StSetDisplayPane: makes a pane the display pane of a text for a scope.

class KVDisplayPane;
class KVTextInterface;

// Keeps the text's current display pane, makes the given pane (may be null) the text's display
// pane, and gives the text back the previous one when destroyed. Drawing, hit-testing, drops and
// the other pane operations that need the text to know its pane run inside it.
class StSetDisplayPane {
public:
    StSetDisplayPane(KVTextInterface& text, KVDisplayPane* pane);
    ~StSetDisplayPane();
    StSetDisplayPane(const StSetDisplayPane&) = delete;
    StSetDisplayPane& operator=(const StSetDisplayPane&) = delete;

private:
    KVTextInterface& mText;
    KVDisplayPane* mPrevious;
};
