#pragma once
// KVCommandID: the identifier of a command, carried by every menu item and toolbar item as its
// tag. The feature subsystems define most ids; the framework's own are listed here.

#include <cstdint>

using KVCommandID = std::int32_t;

namespace KVCommandIDs {
inline constexpr KVCommandID kSave = 5;
inline constexpr KVCommandID kSaveAs = 6;
inline constexpr KVCommandID kUndo = 11;
inline constexpr KVCommandID kRedo = 28;
// The Edit menu's clipboard items and Select All, which every text, pane and board answers.
inline constexpr KVCommandID kCut = 12;
inline constexpr KVCommandID kCopy = 13;
inline constexpr KVCommandID kPaste = 14;
inline constexpr KVCommandID kClear = 15;
inline constexpr KVCommandID kSelectAll = 16;
}  // namespace KVCommandIDs
