#pragma once
// KMContextMenuImp: the Linux context menu, a QMenu run modally at a point of the active window.

#include <QPoint>

#include "Common/UI/KVContextMenuImp.h"

class QMenu;
class QWidget;

// Point coordinates are in the content area of the active window (its central widget when it
// is a main window); with no active window they are screen coordinates. The menu is moved up by
// its height when it would reach below the content area. The flag is ignored.
class KMContextMenuImp : public KVContextMenuImp {
public:
    KVContextMenuItem Show(const KVContextMenuItem::ItemList& items, KVGenericPoint<int> point,
                           bool flag) override;

    // Fills `menu` with the items (sub-items become submenus; each action's data is the item's
    // address, so the chosen action leads back to its item).
    static void FillMenu(QMenu& menu, const KVContextMenuItem::ItemList& items);
    // Where a menu of `menuHeight` opens for `point` in a content area `contentHeight` high.
    static QPoint PlaceMenu(QPoint point, int menuHeight, int contentHeight);
    // The content area of the active window, or null.
    static QWidget* ContentWidget();
};
