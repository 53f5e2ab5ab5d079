#pragma once
// KMEditCommandIDs: the command ids of the Edit menu's items that views run from their own keys.

#include <cstdint>

// The items of the script window's Edit menu: a view that takes the keys of these items itself
// (the boards, the scene panes) runs them through the menus by these ids, so that the menus'
// validation and routing stay the one road to them.
namespace KMEditCommandIDs {
inline constexpr std::int32_t kUndo = 11;
inline constexpr std::int32_t kCut = 12;
inline constexpr std::int32_t kCopy = 13;
inline constexpr std::int32_t kPaste = 14;
inline constexpr std::int32_t kSelectAll = 16;
inline constexpr std::int32_t kRedo = 28;
}  // namespace KMEditCommandIDs
