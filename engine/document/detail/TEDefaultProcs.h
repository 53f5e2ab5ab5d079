#pragma once
// The engine's default procedures that decide layout: the paragraph around an offset, tab
// positions, line spacing and alignment, keep-together and widow/orphan control, erasing areas,
// and the style's check of the insertion style. They are installed in the default hook table and
// the default style and paragraph records; the application may replace each.

#include "engine/core/TEGeometry.h"
#include "engine/format/TECharClass.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LineRecord;
struct LayoutState;
struct ParagraphRecord;
struct RunWalker;
struct StyleRecord;
struct TextBlock;

// paragraphRangeProc. With a range: widens it to the paragraph round its start (a negative start
// gives 0..0 and answers 0); answers 1 when the start was the paragraph's start. Without one:
// answers 1 when the caret follows a counting paragraph break or is at 0. A paragraph break
// counts unless its style is hidden or has class flag 0x100.
std::int64_t DefaultParagraphRange(Document* doc, OffsetRange* range);

// Paragraph procedure 2: the x of the next tab position after x for the walker's paragraph.
// chars, count and positions are the units after the tab and their count + 1 positions (used
// for centre, right and decimal stops). *outTabIndex gets the stop's number with bit 0x8000, or
// 0 for a default-spaced or hanging tab.
std::int64_t DefaultTabPosition(Document* doc, RunWalker* walker, std::int64_t x, std::int64_t lineOrigin,
                                const char16_t* chars, std::int64_t count, const float* positions,
                                std::int64_t* outTabIndex);

// adjustLineProc: space before and after, line spacing and alignment for the count segments of
// a finished line. state->offset is the end of the line; state->block its block.
void DefaultAdjustLine(Document* doc, LayoutState* state, LineRecord* segments, std::int64_t count,
                       Rect* lineRect, const ParagraphRecord* paragraph);

// pageBreakProc: keep-together, widow and orphan control over the block's laid-out lines when
// pages repeat downwards; otherwise the overflow count. Answers 1 when it made a break pending
// and marked blocks for layout (the layout must be computed again from there), else 0. Refuses a
// block moved by whole pages (kPageBreakShiftRefused).
std::int64_t DefaultPageBreak(Document* doc, TextBlock* block, void* editResult, std::int64_t firstChanged,
                              std::int64_t lastChanged, std::int64_t mode);

// eraseProc: verb 2 paints a non-empty rectangle (port coordinates) in the page colour; with
// attribute 0x100000 and the port's drawing-mode flag 0, only its part inside the visible area.
void DefaultErase(Document* doc, std::int64_t page, const Rect* rect, void* target, const Point* offset,
                  std::int64_t verb, void* data);

// Style procedure 13: when the document hides hidden text, a hidden style loses its hidden value
// and the answer is 1 (the style changed); else 0.
std::int64_t DefaultCheckInsertionStyle(Document* doc, StyleRecord* style, std::int64_t offset);

// Style procedure 4.
std::int64_t ReturnZero(Document* doc, RunWalker* walker, std::int64_t verb, void* data);

// Process-wide switch, off unless set: when on, DefaultAdjustLine applies no line spacing to
// hidden lines.
void SetSpacingSwitch(bool on);
bool GetSpacingSwitch();

}  // namespace TextEngine
