#pragma once
// KMContextMenuImp: the Linux context menu, a QMenu run modally at a point of the active window.

#include <QIcon>
#include <QPoint>

#include "Common/UI/KVContextMenuImp.h"

class QMenu;
class QWidget;

// Point coordinates are in the content area of the active window (its central widget when it
// is a main window); with no active window they are screen coordinates. The menu is moved up by
// its height when it would reach below the content area. The flag is ignored. An entry with an
// empty title, the title "-" or the command id 0 (and no sub-items) is a separator; separators
// that would come first, last or right after another are left out. An entry's value (extra2)
// gives its image: for the kind "color" (extra1) the pill of the colour's text form, else the
// pill of a colour named so or the theme icon of that name.
class KMContextMenuImp : public KVContextMenuImp {
public:
    KVContextMenuItem Show(const KVContextMenuItem::ItemList& items, KVGenericPoint<int> point,
                           bool flag) override;

    static constexpr const char* kSeparatorTitle = "-";
    static constexpr const char* kColorKind = "color";

    // Fills `menu` with the items (sub-items become submenus; each action's data is the item's
    // address, so the chosen action leads back to its item).
    static void FillMenu(QMenu& menu, const KVContextMenuItem::ItemList& items);
    // Whether the entry shows as a separator.
    static bool IsSeparator(const KVContextMenuItem& item);
    // The image of the entry's value; a null icon when it has none.
    static QIcon ImageOf(const KVContextMenuItem& item);
    // Where a menu of `menuHeight` opens for `point` in a content area `contentHeight` high.
    static QPoint PlaceMenu(QPoint point, int menuHeight, int contentHeight);
    // The content area of the active window, or null.
    static QWidget* ContentWidget();
};
