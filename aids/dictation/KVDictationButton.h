#pragma once
// KVDictationButton: how the dictation button mirrors the dictation item of the menus.

#include <optional>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"

// The application's menus as the button reads them. The menus are brought up to date before every
// answer, so titles and enabled states are current.
class KVDictationMenus {
public:
    struct Item {
        std::string title;
        bool enabled = true;
    };
    virtual ~KVDictationMenus() = default;
    // The items of the submenu of the main menu's item with the tag; nothing when there is none.
    virtual std::optional<std::vector<Item>> GetMenuItems(int tag) = 0;
    // Chooses the item at the index of that submenu.
    virtual void PerformItem(int tag, int index) = 0;
};

// Dictation is offered by a menu item the system adds: the first item of the Edit menu (tag -4)
// whose title contains "Dictation"; it runs while the title does not begin with "Start". The
// button keeps no state of its own: it performs that item and reads its title back. Where the
// menus hold no such item (Linux has no system dictation) the button is not shown.
class KVDictationButton {
public:
    static constexpr int kDictationMenuTag = -4;
    static constexpr const char* kItemWord = "Dictation";
    static constexpr const char* kStartPrefix = "Start";
    // The notification posted as dictation starts or stops, and how long after it the button
    // reads the item again (the system retitles it meanwhile), in milliseconds.
    static constexpr const char* kModeChanged = KVNotificationNames::kDictationModeChanged;
    static constexpr int kResyncDelay = 500;

    // The index of the dictation item, -1 when there is none; item gets it when found.
    static int FindItem(KVDictationMenus& menus, KVDictationMenus::Item* item = nullptr);
    // 1 while dictation runs, 0 otherwise (and without an item).
    static int GetDictationState(KVDictationMenus& menus);
    // A click: performs an enabled item and answers the button's state until the item is read
    // again (unchanged); without an enabled item the button turns off (0).
    static int Toggle(KVDictationMenus& menus, int currentState);
    // Whether the button is to be shown: the menus offer dictation.
    static bool IsOffered(KVDictationMenus& menus) { return FindItem(menus) >= 0; }
};
