#pragma once
// KVContextMenuItem: one entry of a context menu, and the answer of a shown menu.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A default-made item is the empty item: what a dismissed menu answers (no title, id 0).
class KVContextMenuItem {
public:
    using ItemList = std::vector<std::shared_ptr<KVContextMenuItem>>;

    // The kinds (extra1) of the command and separator entries the features' menus make.
    static constexpr const char* kCommandKind = "command";
    static constexpr const char* kSeparatorKind = "seperator";

    KVContextMenuItem() = default;
    KVContextMenuItem(std::string title, std::int32_t commandID, bool enabled, bool marked)
        : title(std::move(title)), commandID(commandID), enabled(enabled), marked(marked) {}

    // True for the empty item (nothing was chosen).
    bool IsEmpty() const { return title.empty() && commandID == 0 && subItems.empty(); }

    std::string title;
    std::int32_t commandID = 0;
    bool enabled = false;
    bool marked = false;  // the check mark
    std::string extra1;   // two further texts, empty in the menus the framework makes
    std::string extra2;
    ItemList subItems;  // a non-empty list makes the item a submenu
};
