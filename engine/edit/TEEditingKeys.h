#pragma once
// The six keys the engine handles itself: backspace and forward delete remove one character (or
// the selected ranges), the horizontal arrows step the caret by one character (the units of one
// character and units the document hides count as one step), and the vertical arrows move the
// caret to the neighbouring line at the same horizontal position by simulating a click there.
// Text insertion hands a typed unit with one of these codes here instead of inserting it.
//
// Operations work on a document the caller has locked. Offsets are UTF-16 units.

#include <cstdint>

namespace TextEngine {

struct Document;
struct EngineGlobals;

// The modifier word handed with a key.
enum KeyModifier : std::int64_t {
    kKeyExtend = 0x0001,        // extend the selection
    kKeyByWords = 0x0200,       // move by words
    kKeyFromKeyboard = 0x4000,  // the move comes from the keyboard
    kKeyVertical = ~0x3FFFLL,   // bits 14, 15 and above: a vertical move
};

// Whether the caret is placed at the offset a step answers.
enum class CaretPlacement : bool { kKeep = false, kPlace = true };

// 1 when unit is one of the engine's six key codes (backspace, left, right, up, down, forward
// delete), else 0.
std::int64_t IsEditingKey(const EngineGlobals* globals, char16_t unit);

// Carries out units[index] as an editing key with the modifier word; draw mode 0 changes the text
// and selection without drawing (1 stands for 5).
void HandleEditingKey(Document* doc, const char16_t* units, std::int64_t index, std::int64_t modifiers,
                      std::int64_t drawMode);

// The offset one step (delta +1 or -1) from the caret: by words with kKeyByWords, extending the
// selection with kKeyExtend, otherwise by one character. With kPlace the caret goes there.
std::int64_t StepCaret(Document* doc, std::int64_t delta, std::int64_t modifiers, CaretPlacement placement);

// Moves the caret (or, with kKeyExtend, the moving end of the selection) to the line above
// (direction -1) or below (+1) by a simulated click at its horizontal position.
void MoveCaretVertically(Document* doc, std::int64_t modifiers, std::int64_t direction);

}  // namespace TextEngine
