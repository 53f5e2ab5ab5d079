/*
 * Hands the text command handlers their paste and insert-image commands, each newly made and
 * wrapped in a KVCommand, and passes a page break change on as a notification from the script.
 */
#include "script/Commands/KVEditingHandlerServices.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "script/Commands/KVInsertImageCommand.h"
#include "script/Commands/KVTextCommand.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

KVCommand KVEditingHandlerServices::MakePasteCommand(KVFolioText& text) {
    return KVCommand(new KVPasteCommand(&text));
}

KVCommand KVEditingHandlerServices::MakeInsertImageCommand(const std::shared_ptr<KVFolioText>& text) {
    return KVCommand(new KVInsertImageCommand(text));
}

void KVEditingHandlerServices::PageBreakChanged(KVFolioText& text) {
    // A text that is no screenplay, or one without a script, has no sender to post for, so the
    // change passes silently.
    auto* screenplay = dynamic_cast<KVSPTextParts*>(&text);
    if (!screenplay || !screenplay->GetScript()) return;
    KVNotificationCenter::GetInstance().PostNotification(KVScript::kScriptChanged,
                                                         screenplay->GetScript()->GetSubjectSender());
}
