#pragma once
// KVBoardActions: the undo action ids of the board changes, each change one undo step of the
// board's script. The script hands every id from kFirst to kLast to the boards, whose undo record
// (KVBeatUndoObject) names the step by it ("New Beat" to "Convert to Beat").

namespace KVBoardAction {
inline constexpr int kFirst = 1045;
// A new, pasted, dropped or adopted card, with the items it makes.
inline constexpr int kNewItem = 1045;
inline constexpr int kDeleteItem = 1046;
inline constexpr int kCut = 1047;
// A page goal set or removed, with the items whose goal changes.
inline constexpr int kPageGoal = 1048;
inline constexpr int kMove = 1049;
inline constexpr int kColor = 1053;
inline constexpr int kArrange = 1054;
inline constexpr int kArrangeInColumn = 1055;
inline constexpr int kArrangeInRow = 1056;
// Handed a board's id: its stacking order and selection.
inline constexpr int kBoard = 1057;
// Handed the ids of the selection a change replaces, and of the cards a change keeps.
inline constexpr int kSelection = 1058;
inline constexpr int kKeptIDs = 1059;
// Handed an item's id with its rectangle before a move, and the id of a resized item.
inline constexpr int kMoveItem = 1060;
inline constexpr int kResize = 1061;
inline constexpr int kResizedItem = 1062;
inline constexpr int kToStructurePoint = 1063;
inline constexpr int kToBeat = 1064;
inline constexpr int kLast = 1064;
}  // namespace KVBoardAction
