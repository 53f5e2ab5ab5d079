/*
 * Turns a tree of menu items into a QMenu, runs it, and maps the chosen action back to its item
 * through a pointer stored in the action's data.
 */
#include "app/platform/Navigator/KMDynamicTableMenu.h"

#include <QAction>
#include <QMenu>

#include "navigator/Tables/KVDynamicTable.h"

namespace KMDynamicTableMenu {

void Fill(QMenu& menu, const KVContextMenuItem::ItemList& items) {
    for (const std::shared_ptr<KVContextMenuItem>& item : items) {
        if (!item) continue;
        if (item->extra1 == KVDynamicTable::kSeparatorKind || item->title == "-") {
            menu.addSeparator();
            continue;
        }
        if (!item->subItems.empty()) {
            QMenu* submenu = menu.addMenu(QString::fromStdString(item->title));
            submenu->setEnabled(item->enabled);
            Fill(*submenu, item->subItems);
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item->title));
        action->setEnabled(item->enabled);
        // Must come before setChecked, which has no effect on an action that isn't checkable.
        action->setCheckable(item->marked);
        action->setChecked(item->marked);
        // A raw pointer that owns nothing: the item list has to outlive the menu. Separators and
        // submenu entries carry no data, so ItemOf gives null for them.
        action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(item.get())));
    }
}

const KVContextMenuItem* ItemOf(const QAction* action) {
    if (!action || !action->data().isValid()) return nullptr;
    return reinterpret_cast<const KVContextMenuItem*>(action->data().value<quintptr>());
}

KVContextMenuItem Run(const KVContextMenuItem::ItemList& items, const QPoint& globalPosition) {
    QMenu menu;
    Fill(menu, items);
    // exec blocks until the menu closes and returns null when it is dismissed, which becomes a
    // default item.
    const KVContextMenuItem* chosen = ItemOf(menu.exec(globalPosition));
    return chosen ? *chosen : KVContextMenuItem();
}

}  // namespace KMDynamicTableMenu
