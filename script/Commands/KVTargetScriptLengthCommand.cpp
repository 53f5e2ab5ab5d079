#include "script/Commands/KVTargetScriptLengthCommand.h"

#include <optional>
#include <string>

#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVNumberRangeFilter.h"
#include "script/Script/KVScript.h"

bool KVTargetScriptLengthCommand::Execute() {
    KVStringQuestion question;
    question.title = kTitle;
    question.prompt = std::string(kPromptPrefix) + kTitle;
    question.initialValue = std::to_string(mScript.GetTargetScriptLength());
    question.buttonTitle = "OK";
    question.filter = KVNumberRangeFilter(kMinimumLength, kMaximumLength);
    const std::optional<std::string> answer = KVDialogUtils::AskForString(question);
    // The asker keeps the dialog open while the filter refuses the entry; an answer that comes
    // back anyway is checked again, so nothing but a length in range reaches the script.
    if (!answer || answer->empty() || !question.filter(*answer)) return true;
    const int length = std::stoi(*answer);
    if (length != mScript.GetTargetScriptLength()) mScript.SetTargetScriptLength(length);
    return true;
}

bool KVTargetScriptLengthCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(true);
    return true;
}
