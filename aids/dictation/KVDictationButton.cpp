/*
 * Looks the dictation item up afresh on each call, so reading the state and performing a click
 * both go by the menus as they stand then.
 */
#include "aids/dictation/KVDictationButton.h"

int KVDictationButton::FindItem(KVDictationMenus& menus, KVDictationMenus::Item* item) {
    const std::optional<std::vector<KVDictationMenus::Item>> items = menus.GetMenuItems(kDictationMenuTag);
    if (!items) return -1;
    for (std::size_t i = 0; i < items->size(); ++i) {
        if ((*items)[i].title.find(kItemWord) == std::string::npos) continue;
        if (item) *item = (*items)[i];
        return static_cast<int>(i);
    }
    return -1;
}

int KVDictationButton::GetDictationState(KVDictationMenus& menus) {
    KVDictationMenus::Item item;
    if (FindItem(menus, &item) < 0) return 0;
    // With position 0, rfind can match just at the beginning: "Start Dictation" gives 0, "Stop
    // Dictation" gives 1.
    return item.title.rfind(kStartPrefix, 0) == 0 ? 0 : 1;
}

int KVDictationButton::Toggle(KVDictationMenus& menus, int currentState) {
    KVDictationMenus::Item item;
    const int index = FindItem(menus, &item);
    if (index < 0 || !item.enabled) return 0;
    menus.PerformItem(kDictationMenuTag, index);
    return currentState;
}
