#pragma once
// The places where editing hands over to the line computation, the drawing layer, the selection
// and caret layers and the editing keys. Each forwards to the owning layer; until that layer is
// part of the engine the step does nothing, so edits keep the text, runs and offsets exact and
// leave layout and pixels to the next display.

#include "engine/edit/detail/TEEditing.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct StyleRecord;
struct TextBlock;

namespace detail {

// Lays the edited block out now and fills result (the line computation).
void LayOutEditedBlock(Document* doc, TextBlock* block, EditResult* result);

// Lays out and displays [begin, end) (end -1: the text's end) with the draw mode (0 lays out only;
// 1 stands for 5).
void DisplayRange(Document* doc, std::int64_t begin, std::int64_t end, std::int64_t drawMode);

// Turns the selection highlight off before the selection changes.
void HideSelectionHighlight(Document* doc);

// Hides the caret when it is shown (attribute 0x40000) and answers whether it was.
bool HideShownCaret(Document* doc);
// Shows the caret again.
void ShowCaretAgain(Document* doc);

// Draws count just-typed units before the caret on their line (begin drawing, the style's draw
// procedure on the segment's baseline, caret redraw, end drawing; TETypeInPlace.cpp). Answers
// false when it cannot (drawing not enabled, no laid-out segment), so that the caller redraws
// the changed range instead.
bool DrawTypedUnitsInPlace(Document* doc, const StyleRecord* style, std::int64_t count);

// Whether unit is one of the six editing keys of the engine globals (backspace, the arrows,
// forward delete).
bool IsEditingKeyUnit(const Document* doc, char16_t unit);
// Carries out units[index] as an editing key with the modifier word and draw mode.
void CarryOutEditingKey(Document* doc, const char16_t* units, std::int64_t index, std::int64_t modifiers,
                        std::int64_t drawMode);

// With repeating pages: brings the stored page count up to date with the document extent,
// paints the area of pages that were lost and redraws the pages.
void UpdateRepeatingPageCount(Document* doc);

// Tells the styles whose custom text procedures ask for it (class flag 0x200) that the units of
// their runs in [begin, end) are being deleted (message 13).
void TellStylesOfDeletion(Document* doc, std::int64_t begin, std::int64_t end);

}  // namespace detail
}  // namespace TextEngine
