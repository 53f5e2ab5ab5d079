#pragma once
// KVScriptActions: the undo action ids of the screenplay's own edits, each edit one undo step. The
// commands, panes and key handlers open their undo scopes with these ids, and the screenplay text's
// undo record names the step by its id ("Cut" to "Dual Dialogue"); the board and tag steps have
// tables of their own (KVBoardActions.h, KVTagActions.h).

namespace KVScriptAction {
// The text's editing commands.
inline constexpr int kCut = 12;
inline constexpr int kPaste = 13;
// Dropped text, and board items dropped through a board's drag message.
inline constexpr int kDrop = 14;
inline constexpr int kClear = 17;
inline constexpr int kReplace = 18;
inline constexpr int kFormat = 19;
inline constexpr int kChangeCase = 22;

// Scenes as wholes: deleted, made, moved (dragged), cut and pasted.
inline constexpr int kDeleteScenes = 1000;
inline constexpr int kNewScene = 1002;
inline constexpr int kMoveScenes = 1003;
inline constexpr int kCutScenes = 1004;
inline constexpr int kPasteScenes = 1005;
inline constexpr int kSceneChange = 1006;
// A macro typed, and a paragraph's element changed (by a key, a menu or a dialog).
inline constexpr int kMacro = 1007;
inline constexpr int kElementChange = 1008;
inline constexpr int kSceneNumbers = 1009;
inline constexpr int kRevisionMarks = 1011;
inline constexpr int kRevertParagraph = 1012;
// A scene's heading data: its title, summary, colour and cast, and a character's arc beat.
inline constexpr int kSceneTitle = 1013;
inline constexpr int kSceneSummary = 1014;
inline constexpr int kSceneColor = 1015;
inline constexpr int kSceneCastList = 1016;
inline constexpr int kArcBeat = 1028;
// A scene omitted or restored.
inline constexpr int kOmitScene = 1017;
inline constexpr int kDualDialogue = 1021;
// The script notes' own steps: a note removed, a note attached to or detached from a paragraph,
// a new note.
inline constexpr int kRemoveNote = 1022;
inline constexpr int kAddNote = 1025;
inline constexpr int kAnchorNote = 1030;
}  // namespace KVScriptAction
