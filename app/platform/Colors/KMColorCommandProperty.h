#pragma once
// KMColorCommandProperty: the name of the property a colour item carries its colour's command by.

// The property of a colour item (QAction) that holds the command id of its colour
// (KVColorMenuMgr::kFirstColorCommand .. kLastColorCommand); the item's title then only shows.
// The colour menus set it and the command senders read it.
namespace KMColorCommandProperty {
inline constexpr const char* kName = "korvelColorCommand";
}  // namespace KMColorCommandProperty
