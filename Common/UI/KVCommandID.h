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
}  // namespace KVCommandIDs
