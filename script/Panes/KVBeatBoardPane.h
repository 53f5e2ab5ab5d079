#pragma once
// KVBeatBoardPane: the display pane of a script window's beat board.

#include "Common/UI/KVDisplayPane.h"
#include "script/Panes/KVScriptPaneInterface.h"

// A pane of one script (not owned; may be null). The board itself is drawn and edited by the
// platform; other parts only read the script pane state it keeps. It moves to no scene or note.
class KVBeatBoardPane : public KVDisplayPane, public KVScriptPaneInterface {
public:
    explicit KVBeatBoardPane(KVScript* script) : mScript(script) {}

    KVScript* GetScript() const override { return mScript; }

private:
    KVScript* mScript;
};
