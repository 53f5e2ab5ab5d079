#pragma once
// KVCommandID: the identifier of a command, carried by every menu item and toolbar item as its
// tag. The feature subsystems define most ids; the framework's own are listed here, with those
// that more than one library sends or answers.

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
// A non-speaking character inserted at the selection (the scene pane's and the text's menus).
inline constexpr KVCommandID kInsertNonSpeakingCharacter = 1211;
// Sent by an edit of a part that a collaborator holds locked.
inline constexpr KVCommandID kCollabLockedEdit = 1440;
inline constexpr KVCommandID kShowHideStoryMap = 1441;
// The panel kinds of the split view and the index cards' two faces.
inline constexpr KVCommandID kIndexCardsScript = 1703;
inline constexpr KVCommandID kSceneView = 1705;
inline constexpr KVCommandID kBeatBoard = 7101;
inline constexpr KVCommandID kIndexCardsSummary = 7103;
inline constexpr KVCommandID kAddBookmark = 2300;
inline constexpr KVCommandID kEditBookmarks = 2301;
inline constexpr KVCommandID kTargetScriptLength = 2900;
// The Format menu's highlight colour submenu and the highlighter toolbar item.
inline constexpr KVCommandID kHighlightColor = 5010;
// A picture inserted at the selection (the text's menus and the beat board's).
inline constexpr KVCommandID kInsertImage = 5013;
// The items of the font menus (the text's, the scene pane's and the Format menu's).
inline constexpr KVCommandID kFontItem = 50001;
}  // namespace KVCommandIDs
