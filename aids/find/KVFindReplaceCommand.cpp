#include "aids/find/KVFindReplaceCommand.h"

#include <string>
#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVCommandUIObject.h"

KVFindReplaceCommand::KVFindReplaceCommand(int commandID, ShowWindow show)
    : mCommandID(commandID), mShow(std::move(show)) {}

bool KVFindReplaceCommand::Execute() {
    const bool find = mCommandID == kFindCommand;
    if (!find && mCommandID != kGoToCommand) return false;
    KVUsageAnalytics::TrackEvent(find ? "Find" : "Go To", std::string(), std::string());
    if (mShow) mShow(find ? kFindPage : kGoToPage);
    return true;
}

bool KVFindReplaceCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(true);
    return true;
}
