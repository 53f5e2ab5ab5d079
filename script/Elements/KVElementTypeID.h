#pragma once
// KVElementTypeID: the code of an element's kind, and the flags that decide how Tab retypes a
// paragraph.

// The kind of a screenplay element as a plain code. The kind is never stored: it follows from the
// element's name (KVElementNames). Code 11 is not used.
using KVElementTypeID = int;

namespace KVElementTypes {

inline constexpr KVElementTypeID kInvalid = 0;  // a kind not resolved yet
inline constexpr KVElementTypeID kUserDefined = 1;
inline constexpr KVElementTypeID kGeneral = 2;
inline constexpr KVElementTypeID kSceneHeading = 3;
inline constexpr KVElementTypeID kAction = 4;
inline constexpr KVElementTypeID kCharacter = 5;
inline constexpr KVElementTypeID kParenthetical = 6;
inline constexpr KVElementTypeID kDialogue = 7;
inline constexpr KVElementTypeID kTransition = 8;
inline constexpr KVElementTypeID kShot = 9;
inline constexpr KVElementTypeID kAct = 10;
inline constexpr KVElementTypeID kUnusedCode = 11;
inline constexpr KVElementTypeID kCastList = 12;
inline constexpr KVElementTypeID kNewAct = 13;
inline constexpr KVElementTypeID kEndOfAct = 14;
// One more than the highest code.
inline constexpr KVElementTypeID kCodeLimit = 15;

}  // namespace KVElementTypes

// Whether Shift is held when Tab is pressed.
enum class KVTabShift { kUp, kDown };

// Whether the caret's paragraph counts as empty for Tab: it has no text, or it is a
// Parenthetical holding exactly "()".
enum class KVParagraphFill { kHasText, kEmpty };
