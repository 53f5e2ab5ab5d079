#pragma once
// KMDynamicTableMenu: a navigator table's context menu as a Qt menu.

#include <QPoint>

#include "Common/UI/KVContextMenuItem.h"

class QAction;
class QMenu;

// Turns the items (submenus, separators of kind "seperator", check marks, disabled entries) into
// a menu and answers the chosen item. Main thread only.
namespace KMDynamicTableMenu {

// Fills the menu; every action's data is the address of its item in the list, which must outlive
// the menu.
void Fill(QMenu& menu, const KVContextMenuItem::ItemList& items);
// Shows the menu at the global position; the chosen item, or the empty item when dismissed.
KVContextMenuItem Run(const KVContextMenuItem::ItemList& items, const QPoint& globalPosition);
// The item an action of a filled menu stands for; null for none.
const KVContextMenuItem* ItemOf(const QAction* action);

}  // namespace KMDynamicTableMenu
