#pragma once
// KVTableContextMenu: a navigator table's context menu built from its description rows.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVContextMenuItem.h"

class KVDynamicTable;

// One row of a table menu's description: a command (kind 1, id its command id), a submenu (kind
// 2, id the key its delegate's rows are asked by), a separator (kind 3) or, any other kind, a
// column of the table named by the title.
struct KVTableMenuEntry {
    static constexpr int kColumn = 0;
    static constexpr int kCommand = 1;
    static constexpr int kSubmenu = 2;
    static constexpr int kSeparator = 3;

    std::string title;
    int kind = kColumn;
    int id = 0;
};

// Column rows get command ids counting down from the largest int, in build order, submenus
// included, never reset; a column row is checked when the table shows that column. Main thread
// only.
class KVTableContextMenu {
public:
    KVTableContextMenu() = default;
    // The table is not owned.
    explicit KVTableContextMenu(KVDynamicTable* table) : mTable(table) {}

    // The items for the rows; none without a table.
    KVContextMenuItem::ItemList BuildItems(const std::vector<KVTableMenuEntry>& rows);

private:
    KVDynamicTable* mTable = nullptr;
    int mNextColumnID = INT_MAX;
};

// Appends the item unless an item of the list has the same title (byte for byte); answers
// whether it was appended.
bool KVAddContextMenuItem(KVContextMenuItem::ItemList& items, const std::shared_ptr<KVContextMenuItem>& item);
bool KVContextMenuHasItem(const KVContextMenuItem::ItemList& items,
                          const std::shared_ptr<KVContextMenuItem>& item);
// Appends an enabled separator ("-", id 0, kind "seperator").
void KVAddContextMenuSeparator(KVContextMenuItem::ItemList& items);
