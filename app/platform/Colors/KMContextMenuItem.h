#pragma once
// KMContextMenuItem: the context-menu item that the Linux colour menu manager makes.

#include "Common/UI/KVContextMenuItem.h"

// Adds nothing to its base; the platform menu reads it as any other item.
class KMContextMenuItem : public KVContextMenuItem {
public:
    using KVContextMenuItem::KVContextMenuItem;
    ~KMContextMenuItem() = default;
};
