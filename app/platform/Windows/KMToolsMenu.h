#pragma once
// KMToolsMenu: the Tools menu of a script window's menu bar.

#include <functional>
#include <string>
#include <vector>

class QMenu;
class QMenuBar;

// The windows of the writing aids that stand above the script windows (Speech Control...). The
// program's assembly names the items and what each opens, since the tool windows' areas stand
// above this one; every item is always enabled: the window it opens says what it cannot do.
class KMToolsMenu {
public:
    static constexpr const char* kTitle = "Tools";

    struct Item {
        std::string title;
        std::function<void()> open;
        // Whether the item can be chosen now, asked each time the menu shows; empty: always.
        std::function<bool()> enabled = {};
    };

    // The assembly's items, in menu order; menus made from now on show them.
    static void SetItems(std::vector<Item> items);
    static const std::vector<Item>& GetItems();

    // Adds the menu to the bar.
    static QMenu& Add(QMenuBar& bar);

    KMToolsMenu() = delete;
};
