#pragma once
// KMFormatMenu: the static items of the Format menu of a script window's menu bar.

#include <cstdint>

#include "app/platform/Windows/KMScriptMenuBar.h"

class QMenu;
class QMenuBar;

// Font, Size, Style, Alignment, Spacing, Leading and Space Before are submenus of command items
// (Font, tag 5000, gets the installed families on its first opening: KMFontMenu);
// Text Color, Highlight Color and Change Element are submenus that their menu delegates fill
// (found by the submenu's tag): each colour submenu starts with a first colour item and its
// "Custom..." item, whose tags the colour list keeps. Then Page Break, Toggle Case and Show
// Invisibles. The menu and its submenus carry their tag in the property "tag".
class KMFormatMenu {
public:
    static constexpr const char* kTitle = "Format";

    // Adds the menu (tag -6) to the bar; its items are validated and run as the bar's others.
    static QMenu& Add(QMenuBar& bar, KMCommandValidation* validation,
                      const KMScriptMenuBar::CommandHandler& handler);
    // The submenu with the tag in the menu; null when there is none.
    static QMenu* FindSubmenu(const QMenu& menu, int tag);

    KMFormatMenu() = delete;
};
