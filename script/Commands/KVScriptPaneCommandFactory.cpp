#include "script/Commands/KVScriptPaneCommandFactory.h"

KVCommand KVScriptPaneCommandFactory::CreateCommand(int commandID, KVTextPane& pane) {
    return KVTextPaneCommandFactory::CreateCommand(commandID, pane);
}
