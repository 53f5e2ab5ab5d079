#pragma once
// KVSPCommandIDs: the command ids of the screenplay document's own menu items.

#include "Common/UI/KVCommandID.h"

namespace KVSPCommandIDs {
inline constexpr KVCommandID kSelectScene = 1101;
// Paragraph commands of the Script menu.
inline constexpr KVCommandID kLabelParagraph = 1201;
inline constexpr KVCommandID kEditSceneNumber = 1203;
inline constexpr KVCommandID kOmitScene = 1204;
inline constexpr KVCommandID kRevertParagraph = 1308;
inline constexpr KVCommandID kSpeakSelection = 1421;
inline constexpr KVCommandID kSpeakScript = 1423;
// The character extensions of the cue at the caret.
inline constexpr KVCommandID kContdExtension = 1505;
inline constexpr KVCommandID kOSExtension = 1506;
inline constexpr KVCommandID kLowerOSExtension = 1507;
inline constexpr KVCommandID kVOExtension = 1508;
inline constexpr KVCommandID kLowerVOExtension = 1509;
// Revisions and tags.
inline constexpr KVCommandID kMarkRevised = 2200;
inline constexpr KVCommandID kClearRevised = 2201;
inline constexpr KVCommandID kRevisionMode = 2202;
inline constexpr KVCommandID kTagMode = 2207;
inline constexpr KVCommandID kTagAllCharacters = 2208;
// Script notes.
inline constexpr KVCommandID kAddScriptNote = 2400;
inline constexpr KVCommandID kScriptNotes = 2402;
inline constexpr KVCommandID kAddGeneralNote = 2405;
// Locked pages.
inline constexpr KVCommandID kLockPages = 2500;
inline constexpr KVCommandID kUnlockAPages = 2501;
inline constexpr KVCommandID kUnlockAllPages = 2502;
inline constexpr KVCommandID kRelockPages = 2503;
inline constexpr KVCommandID kAdjustLockedPage = 2504;
inline constexpr KVCommandID kAddLockedPage = 2505;
inline constexpr KVCommandID kUnlockPage = 2506;
inline constexpr KVCommandID kEditLockedPageNumber = 2507;
// Alternates of a Dialogue paragraph.
inline constexpr KVCommandID kAddAlternate = 2700;
inline constexpr KVCommandID kRemoveAlternate = 2701;
inline constexpr KVCommandID kCollaboration = 7500;
}  // namespace KVSPCommandIDs
