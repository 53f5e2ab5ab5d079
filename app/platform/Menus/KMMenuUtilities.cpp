/*
 * Finds menu actions by an integer tag, which one function reads for all the searches. The bar's
 * menu lookup stays at the top level, while the two item searches call each other to walk down the
 * submenus depth first.
 */
#include "app/platform/Menus/KMMenuUtilities.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace KMMenuUtilities {

namespace {

QAction* DirectItemWithTag(const QList<QAction*>& items, int tag) {
    // An untagged separator has tag 0 and would otherwise match a search for 0.
    for (QAction* item : items)
        if (!item->isSeparator() && TagOf(*item) == tag) return item;
    return nullptr;
}

}  // namespace

int TagOf(const QAction& action) {
    const QVariant tag = action.property(kTagProperty);
    // A property that is set wins even when its value is 0. Data that cannot be converted to a
    // number reads as 0.
    if (tag.isValid()) return tag.toInt();
    return action.data().isValid() ? action.data().toInt() : 0;
}

void SetTag(QAction& action, int tag) {
    action.setProperty(kTagProperty, tag);
}

QMenu* MenuWithTag(const QMenuBar& bar, int tag) {
    if (tag >= 0) return nullptr;
    QAction* item = DirectItemWithTag(bar.actions(), tag);
    return item ? item->menu() : nullptr;
}

QAction* MenuItemWithTag(const QMenuBar& bar, int tag) {
    return MenuItemWithTagInItems(bar.actions(), tag);
}

QAction* MenuItemWithTagInMenu(const QMenu* menu, int tag) {
    return menu ? MenuItemWithTagInItems(menu->actions(), tag) : nullptr;
}

QAction* MenuItemWithTagInItems(const QList<QAction*>& items, int tag) {
    if (QAction* item = DirectItemWithTag(items, tag)) {
        if (QMenu* submenu = item->menu()) return DirectItemWithTag(submenu->actions(), tag);
        return item;
    }
    for (QAction* item : items) {
        QMenu* submenu = item->menu();
        if (!submenu || submenu->actions().isEmpty()) continue;
        if (QAction* found = MenuItemWithTagInMenu(submenu, tag)) return found;
    }
    return nullptr;
}

}  // namespace KMMenuUtilities
