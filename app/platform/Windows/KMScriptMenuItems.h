#pragma once
// KMScriptMenuItems: the script window's menu items added from a table of command ids and titles.

#include <QAction>
#include <QMenu>

#include <span>

#include "app/platform/Windows/KMScriptMenuBar.h"

namespace KMScriptMenuItems {

// Adds the table's items to the menu in order, a separator for an item of id 0: each item is a
// command item of the script menu bar (KMScriptMenuBar::AddCommandItem), checkable as its row
// says; `made` is then given the item and its row. An Item has the fields id, title and checkable.
template <class Item, class Made>
void Add(QMenu& menu, std::span<const Item> items, KMCommandValidation* validation,
         const KMScriptMenuBar::CommandHandler& handler, Made&& made) {
    for (const Item& item : items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction& action = KMScriptMenuBar::AddCommandItem(menu, item.id, item.title, validation, handler);
        action.setCheckable(item.checkable);
        made(action, item);
    }
}

template <class Item>
void Add(QMenu& menu, std::span<const Item> items, KMCommandValidation* validation,
         const KMScriptMenuBar::CommandHandler& handler) {
    Add(menu, items, validation, handler, [](QAction&, const Item&) {});
}

}  // namespace KMScriptMenuItems
