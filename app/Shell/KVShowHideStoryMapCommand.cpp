/*
 * Flips one application preference and announces the change by a notification, while the item's
 * title and state are derived from that same preference at each update.
 */
#include "app/Shell/KVShowHideStoryMapCommand.h"

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/Shell/KVAppPrefs.h"

bool KVShowHideStoryMapCommand::Execute() {
    KVAppPrefs& prefs = KVAppPrefs::GetInstance();
    // Read before the flip because the event is named after the old value: true stores false and
    // records kHideEvent.
    const bool shown = prefs.GetStoryMapShown();
    prefs.SetStoryMapShown(!shown);
    KVUsageAnalytics::TrackEvent(shown ? kHideEvent : kShowEvent, "", "");
    // Posted after the store, so an observer reading the preference finds the new value.
    KVNotificationCenter::GetInstance().PostNotification(kHidingOrShowingStoryMap, nullptr);
    return true;
}

bool KVShowHideStoryMapCommand::UpdateUI(KVCommandUIObject& item) {
    const bool shown = KVAppPrefs::GetInstance().GetStoryMapShown();
    item.SetEnabled(true);
    item.SetTitle(shown ? kHideTitle : kShowTitle);
    if (item.IsToolbarItem())
        item.SetState(shown ? KVCommandUIObjectImp::kStateOn : KVCommandUIObjectImp::kStateOff);
    return true;
}
