#include "script/Commands/KVScriptPaneCommandFactory.h"

#include <memory>

#include "FolioText/Display/KVTextPane.h"
#include "script/Commands/KVInsertNonSpeakingCharacterCommand.h"
#include "script/Text/KVSPText.h"

KVCommand KVScriptPaneCommandFactory::CreateCommand(int commandID, KVTextPane& pane) {
    if (commandID == KVInsertNonSpeakingCharacterCommand::kCommandID) {
        // The script of the pane's screenplay text; none for another text (the item is disabled).
        auto* text = dynamic_cast<KVSPText*>(pane.GetTextInterface());
        return KVCommand(
            std::make_shared<KVInsertNonSpeakingCharacterCommand>(text ? text->GetScript() : nullptr));
    }
    return KVTextPaneCommandFactory::CreateCommand(commandID, pane);
}
