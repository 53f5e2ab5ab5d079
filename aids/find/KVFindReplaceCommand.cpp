/*
 * Opens the find window through two functions supplied by the application, choosing the page from
 * the command id.
 */
#include "aids/find/KVFindReplaceCommand.h"

#include <string>
#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVCommandUIObject.h"

KVFindReplaceCommand::KVFindReplaceCommand(int commandID, Window window)
    : mCommandID(commandID), mWindow(std::move(window)) {}

bool KVFindReplaceCommand::HasWindow() const {
    // Both functions are tested before exists is called, because calling an empty std::function
    // throws; Execute relies on this for show as well.
    return mWindow.exists && mWindow.show && mWindow.exists();
}

bool KVFindReplaceCommand::Execute() {
    const bool find = mCommandID == kFindCommand;
    if ((!find && mCommandID != kGoToCommand) || !HasWindow()) return false;
    KVUsageAnalytics::TrackEvent(find ? "Find" : "Go To", std::string(), std::string());
    mWindow.show(find ? kFindPage : kGoToPage);
    return true;
}

bool KVFindReplaceCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(HasWindow());
    return true;
}
