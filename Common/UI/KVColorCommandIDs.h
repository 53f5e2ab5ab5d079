#pragma once
// KVColorCommandIDs: the command ids of the colour menus' items, shared by every colour menu (the
// text's, the scene pane's, the boards'), so that a colour keeps one id wherever it is chosen.

#include "Common/UI/KVCommandID.h"

namespace KVColorCommandIDs {
// The named colours, "None" to "Gray", one id each in the menus' order.
inline constexpr KVCommandID kFirstNamed = 1424;  // "None"
inline constexpr KVCommandID kPink = 1425;        // the first default colour
inline constexpr KVCommandID kLastNamed = 1436;   // "Gray"
// "Custom...": the colour panel. The ids between the named colours and it belong to other commands.
inline constexpr KVCommandID kCustom = 1442;

constexpr bool IsNamed(KVCommandID id) {
    return id >= kFirstNamed && id <= kLastNamed;
}
}  // namespace KVColorCommandIDs
