#include "navigator/Tables/KVTableContextMenu.h"

#include <algorithm>

#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"

KVContextMenuItem::ItemList KVTableContextMenu::BuildItems(const std::vector<KVTableMenuEntry>& rows) {
    KVContextMenuItem::ItemList items;
    if (!mTable) return items;
    const std::shared_ptr<KVDynamicTableDelegate> delegate = mTable->GetDelegate();
    for (const KVTableMenuEntry& row : rows) {
        std::shared_ptr<KVContextMenuItem> item;
        switch (row.kind) {
            case KVTableMenuEntry::kCommand:
                item = std::make_shared<KVContextMenuItem>(row.title, row.id, true, false);
                item->extra1 = KVDynamicTable::kCommandKind;
                break;
            case KVTableMenuEntry::kSubmenu: {
                KVContextMenuItem::ItemList sub = BuildItems(delegate->GetSubmenuEntries(row.id, *mTable));
                item = std::make_shared<KVContextMenuItem>(row.title, row.id, !sub.empty(), false);
                item->subItems = std::move(sub);
                break;
            }
            case KVTableMenuEntry::kSeparator:
                item = std::make_shared<KVContextMenuItem>("-", 0, false, false);
                item->extra1 = KVDynamicTable::kSeparatorKind;
                break;
            default:
                item = std::make_shared<KVContextMenuItem>(row.title, mNextColumnID--, true,
                                                           mTable->IsColumnShown(row.title));
                break;
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool KVContextMenuHasItem(const KVContextMenuItem::ItemList& items,
                          const std::shared_ptr<KVContextMenuItem>& item) {
    return std::any_of(items.begin(), items.end(), [&](const std::shared_ptr<KVContextMenuItem>& kept) {
        return kept->title == item->title;
    });
}

bool KVAddContextMenuItem(KVContextMenuItem::ItemList& items,
                          const std::shared_ptr<KVContextMenuItem>& item) {
    if (KVContextMenuHasItem(items, item)) return false;
    items.push_back(item);
    return true;
}

void KVAddContextMenuSeparator(KVContextMenuItem::ItemList& items) {
    auto separator = std::make_shared<KVContextMenuItem>("-", 0, true, false);
    separator->extra1 = KVDynamicTable::kSeparatorKind;
    items.push_back(std::move(separator));
}
