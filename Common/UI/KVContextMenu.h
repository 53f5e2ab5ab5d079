#pragma once
// KVContextMenu: a context menu shown through the platform and answering the chosen item.

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/UI/KVContextMenuItem.h"

class KVContextMenuImp;

// Subclasses add fixed menus. Main thread only.
class KVContextMenu {
public:
    // Asks the context-menu factory singleton for the platform menu (throws KVException when no
    // factory is installed).
    KVContextMenu();
    // Over a given platform menu (tests); must not be null.
    explicit KVContextMenu(std::unique_ptr<KVContextMenuImp> imp);
    virtual ~KVContextMenu();
    KVContextMenu(const KVContextMenu&) = delete;
    KVContextMenu& operator=(const KVContextMenu&) = delete;

    // Shows the items at `point` (points in the front window's content area) and answers the
    // chosen item, or the empty item when the menu is dismissed. `flag` goes to the platform
    // menu, which may ignore it.
    KVContextMenuItem Show(const KVContextMenuItem::ItemList& items, KVGenericPoint<int> point,
                           bool flag = false);

    // One enabled, unmarked item per title; the item at position i has the command id
    // ItemIDForPosition(i).
    static KVContextMenuItem::ItemList MakeItems(const std::vector<std::string>& titles);
    // As above, item i marked when marks[i] is set; when `marks` does not hold exactly one flag
    // per title, no item is marked.
    static KVContextMenuItem::ItemList MakeItems(const std::vector<std::string>& titles,
                                                 const std::vector<bool>& marks);

    // -2 - position: the id MakeItems gives the item at `position` (from 0).
    static std::int32_t ItemIDForPosition(int position) { return -2 - position; }
    // The title position of an item MakeItems made, from its id; -1 for any other id.
    static int PositionForItemID(std::int32_t commandID) { return commandID <= -2 ? -2 - commandID : -1; }

private:
    std::unique_ptr<KVContextMenuImp> mImp;
};
