#pragma once
// KVScriptPaneCommandFactory: the command factory the script pane installs in its display.

#include "FolioText/Display/KVTextPaneCommandFactory.h"

// The script pane's commands on top of a text pane's: the insert-non-speaking-character command
// (1211) for the script of the pane's text, and the text pane's table for the rest.
class KVScriptPaneCommandFactory : public KVTextPaneCommandFactory {
public:
    KVCommand CreateCommand(int commandID, KVTextPane& pane) override;
};
