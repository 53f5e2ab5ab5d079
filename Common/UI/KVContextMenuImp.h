#pragma once
// KVContextMenuImp: the platform's pop-up menu behind a KVContextMenu.

#include "Common/Graphics/KVGeometry.h"
#include "Common/UI/KVContextMenuItem.h"

// Made by KVContextMenuFactory; lives as long as its KVContextMenu.
class KVContextMenuImp {
public:
    virtual ~KVContextMenuImp() = default;

    // Shows `items` as a pop-up menu at `point` (points in the front window's content area) and
    // waits for the user; answers a copy of the chosen item, or the empty item when the menu is
    // dismissed. `flag` is handed through from KVContextMenu::Show.
    virtual KVContextMenuItem Show(const KVContextMenuItem::ItemList& items, KVGenericPoint<int> point,
                                   bool flag) = 0;

protected:
    KVContextMenuImp() = default;
    KVContextMenuImp(const KVContextMenuImp&) = default;
    KVContextMenuImp& operator=(const KVContextMenuImp&) = default;
};
