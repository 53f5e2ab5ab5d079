#pragma once
// KVTargetScriptLengthCommand: asks the writer for the script's target length in pages.

#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandImp.h"
#include "script/Script/KVScript.h"

// Asks through KVDialogUtils::AskForString, titled "Target Script Length", with the current
// length as the first answer and a filter that takes whole numbers from 1 to 1,000,000 only; a
// confirmed length that differs is stored in the script (which posts "Target Script Length
// Changed"). The script (not owned) outlives the command.
class KVTargetScriptLengthCommand : public KVCommandImp {
public:
    static constexpr int kCommandID = KVCommandIDs::kTargetScriptLength;
    static constexpr const char* kTitle = "Target Script Length";
    static constexpr const char* kPromptPrefix = "Enter ";
    static constexpr int kMinimumLength = 1;
    static constexpr int kMaximumLength = KVScript::kMaximumTargetScriptLength;

    explicit KVTargetScriptLengthCommand(KVScript& script) : mScript(script) {}

    // Always answers that it ran, whether or not the writer confirmed.
    bool Execute() override;
    // Enables the item.
    bool UpdateUI(KVCommandUIObject& item) override;

private:
    KVScript& mScript;
};
