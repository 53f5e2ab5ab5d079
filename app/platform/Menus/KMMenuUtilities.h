#pragma once
// KMMenuUtilities: finds the menus and menu items of a window's main menu by tag.

#include <QList>

class QAction;
class QMenu;
class QMenuBar;

// Top-level menus carry negative tags, items their command id. A tag is the action's property
// "tag" when it has one (menus and submenu items), else its data as an integer; an action with
// neither has tag 0. Main thread only.
namespace KMMenuUtilities {

constexpr const char* kTagProperty = "tag";

int TagOf(const QAction& action);
// Gives the action its tag (as the property, so that a submenu's item keeps its data free).
void SetTag(QAction& action, int tag);

// The submenu of the bar's item with the tag; only negative tags are looked up (0 or more: null).
QMenu* MenuWithTag(const QMenuBar& bar, int tag);
// MenuItemWithTagInMenu over the bar's items.
QAction* MenuItemWithTag(const QMenuBar& bar, int tag);
// The menu's first item with the tag: when it has a submenu the answer is that submenu's first
// item with the same tag (or null, and the search ends there); else the item itself. Without
// such an item, the first answer of the same search in each non-empty submenu, in order. Null
// for no menu and when nothing is found.
QAction* MenuItemWithTagInMenu(const QMenu* menu, int tag);
QAction* MenuItemWithTagInItems(const QList<QAction*>& items, int tag);

}  // namespace KMMenuUtilities
