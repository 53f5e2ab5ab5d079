#pragma once
// KVScriptPaneCommandFactory: the command factory the script pane installs in its display.

#include "FolioText/Display/KVTextPaneCommandFactory.h"

// The script pane's commands on top of a text pane's. The script pane's own ids arrive with the
// script pane; until then it answers the text pane's table.
class KVScriptPaneCommandFactory : public KVTextPaneCommandFactory {
public:
    KVCommand CreateCommand(int commandID, KVTextPane& pane) override;
};
