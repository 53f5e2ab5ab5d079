#pragma once
// KVSPCommandIDs: the command ids of the screenplay document's own menu items.

#include "Common/UI/KVCommandID.h"

namespace KVSPCommandIDs {
inline constexpr KVCommandID kSelectScene = 1101;
inline constexpr KVCommandID kSpeakSelection = 1421;
inline constexpr KVCommandID kSpeakScript = 1423;
inline constexpr KVCommandID kRevisionMode = 2202;
inline constexpr KVCommandID kTagMode = 2207;
inline constexpr KVCommandID kTagAllCharacters = 2208;
inline constexpr KVCommandID kScriptNotes = 2402;
inline constexpr KVCommandID kLockPages = 2500;
inline constexpr KVCommandID kUnlockAPages = 2501;
inline constexpr KVCommandID kUnlockAllPages = 2502;
inline constexpr KVCommandID kRelockPages = 2503;
inline constexpr KVCommandID kAdjustLockedPage = 2504;
inline constexpr KVCommandID kAddLockedPage = 2505;
inline constexpr KVCommandID kUnlockPage = 2506;
inline constexpr KVCommandID kEditLockedPageNumber = 2507;
inline constexpr KVCommandID kAddAlternate = 2700;
inline constexpr KVCommandID kRemoveAlternate = 2701;
inline constexpr KVCommandID kCollaboration = 7500;
}  // namespace KVSPCommandIDs
