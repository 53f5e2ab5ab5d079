#pragma once
// A document's selection: a caret (one insertion offset) or one or more ranges of text, kept as
// selection points in the document's selection list (range k is points 2k and 2k+1). Setting it
// from offsets with optional widening to words, lines, paragraphs or style runs, extending it,
// its bounds, marking it stale when text or layout change, and the highlight: a shape covering
// the selected text, rebuilt only when a point is stale, and painted or removed through the
// document's hooks. Nothing here paints while the external-drawing flag is clear.
//
// Operations taking `Document*` work on a document the caller has locked (hook procedures and
// the engine's own callers); those taking the document reference lock it for the call. Offsets
// are UTF-16 offsets: -1 is the insertion offset, others are clamped to the text.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextQueries.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct SelectionPoint;
struct TextBlock;

// Selection unit flags (also those of mouse selection).
enum SelectionUnit : std::int64_t {
    kUnitExtend = 0x0001,  // an end given as -1 keeps its exact offset
    kUnitWords = 0x0002,
    kUnitParagraphs = 0x0004,
    kUnitLines = 0x0008,
    kUnitAddRange = 0x0020,  // add a range to the existing ones instead of replacing them
    kUnitStyleRuns = 0x0040,
    kUnitClassRange = 0x0080,  // the unit between characters of class 0x40
    kUnitAnchored = 0x4000,    // keep the anchor when setting, extend from the anchor
};

// The unit bits UnitBoundsAt chooses among.
inline constexpr std::int64_t kUnitKinds =
    kUnitWords | kUnitParagraphs | kUnitLines | kUnitStyleRuns | kUnitClassRange;

enum class SelectionRedraw : bool { kNo = false, kYes = true };
enum class CaretHiding : bool { kKeep = false, kHide = true };
enum class DrawingBracket : bool { kWithout = false, kWith = true };

// RemoveEmptyRange's answers.
enum EmptyRangeResult : std::int64_t {
    kNoEmptyRange = 0,
    kBecameCaret = 1,
    kRangesRemain = 2,
};

// ---- Setting and reading -------------------------------------------------------------------

// Replaces the selection (with kUnitAddRange adds a range) by [start, end), each end widened to
// its unit when the flags ask for one; equal ends make a caret. With kYes the old selection is
// hidden and the new one shown inside one drawing bracket. selectionChangedProc, when set, is
// told every call.
void SetSelection(Document* doc, std::int64_t start, std::int64_t end, std::int64_t unitFlags,
                  SelectionRedraw redraw);
void SetSelection(MemoryRef document, std::int64_t start, std::int64_t end, std::int64_t unitFlags,
                  SelectionRedraw redraw);

// Moves one end by amount (negative: backwards) and sets the new range with the caret suppressed.
// Without kUnitAnchored a negative amount moves the start and a positive one the end; with it the
// end away from the anchor moves.
void ExtendSelection(Document* doc, std::int64_t amount, std::int64_t unitFlags, SelectionRedraw redraw);
void ExtendSelection(MemoryRef document, std::int64_t amount, std::int64_t unitFlags, SelectionRedraw redraw);

// The selection becomes a caret at the clamped offset; nothing is painted.
void SetCaretOffset(Document* doc, std::int64_t offset);
void SetCaretOffset(MemoryRef document, std::int64_t offset);

// The lowest and highest offset of all selection points in use (either out may be null).
void GetSelectionBounds(Document* doc, std::int64_t* outFirst, std::int64_t* outLast);
void GetSelectionBounds(MemoryRef document, std::int64_t* outFirst, std::int64_t* outLast);

// 0 for a caret, else the number of ranges.
std::int64_t GetSelectionRangeCount(Document* doc);
std::int64_t GetSelectionRangeCount(MemoryRef document);

// The first point of the last range (point 0 for a caret), with the selection list locked: the
// caller unlocks doc->selection. Null (nothing locked) when the list holds no point.
SelectionPoint* CurrentRange(Document* doc);

// The bounds of the unit at offset (clamped): kUnitStyleRuns counts only without the other
// units; then words (side as given; trailing spaces unless attribute 0x1000), paragraphs,
// lines, style runs (the run's end held to the text length), the class-0x40 unit (backward);
// without a unit both ends are the offset.
void UnitBoundsAt(Document* doc, std::int64_t unitFlags, std::int64_t offset, std::int64_t* outStart,
                  std::int64_t* outEnd, SearchSide side);
void UnitBoundsAt(MemoryRef document, std::int64_t unitFlags, std::int64_t offset, std::int64_t* outStart,
                  std::int64_t* outEnd, SearchSide side);

// ---- Staleness -----------------------------------------------------------------------------

// Marks every point in use stale and sets the selection-changed attribute; with kHide a shown,
// not yet stale caret is hidden first.
void MarkSelectionStale(Document* doc, CaretHiding hide);

// Marks the text blocks from the one holding from up to the first whose end reaches to for
// layout (flags kept under 0x0180, then 0x4001), drops the document's measuring-cache entries
// over the range, and makes every selection point at or after the first such block's start
// stale. Sets the selection-changed attribute.
void InvalidateTextRange(Document* doc, std::int64_t from, std::int64_t to);
void InvalidateTextRange(MemoryRef document, std::int64_t from, std::int64_t to);

// Frees the document's entries of the engine's block position cache that overlap [from, to].
void DropMeasureCacheEntries(Document* doc, std::int64_t from, std::int64_t to);

// ---- Highlight -----------------------------------------------------------------------------

// Brings the document's highlight region up to date: empty for a caret; rebuilt when a point
// is stale or the region is empty; otherwise kept.
void UpdateHighlightRegion(Document* doc);

// The highlight of count ranges of ranges (SelectionPoint records, two per range) into out,
// through highlightRegionProc, less the runs whose style has class bit 0x01. Located points are
// stored back into ranges. No ranges: an empty shape.
void BuildHighlightRegion(Document* doc, MemoryRef ranges, std::int64_t count, Shape out);

// Default highlightRegionProc: the highlight of every range of ranges (two points per range;
// the record count says how many) into shape, in document coordinates. Stale points are located
// and stored back.
void DefaultHighlightRegion(Document* doc, MemoryRef ranges, Shape shape);

// Adds the highlight of one line's selected part to shape: the line is start's (or end's when
// start is null) in block; the part runs from startX on start's segment (the line's start edge
// when start is null) to end's x (the line's end edge when end is null: the right edge of
// pageRect, which may be null, or of the visible area with docInfo 0x0080; the left edge in a
// right-to-left paragraph). Each segment contributes the part of [startOffset, endOffset) it
// holds, in its own direction; empty rectangles are not added.
void AddLineHighlight(Document* doc, TextBlock* block, Shape shape, const SelectionPoint* start,
                      const SelectionPoint* end, std::int64_t startX, const Rect* pageRect,
                      std::int64_t startOffset, std::int64_t endOffset);

// ---- Painting ------------------------------------------------------------------------------

// Paints the selection: the highlight through drawHighlightProc (and caretProc verb 5 when the
// verb is 5), or the caret through caretProc with the verb (verb 7 shows it with 8 first).
void ShowSelection(Document* doc, std::int64_t caretVerb);

// Paints the selection as it shows now, over text just drawn, within the clip (port coordinates;
// null: the visible area): the highlight of selected ranges, else the caret while it shows. Changes
// no caret state; nothing while drawing is not enabled.
void DrawShownSelection(MemoryRef document, Shape clip);

// Removes the painted selection: the caret with caretProc verb 4, ranges by drawing the text
// again inside the highlight (grown by one unit above and below). With kWith inside a drawing
// bracket of its own.
void HideSelection(Document* doc, DrawingBracket bracket);

// After a drag: finds the first pair of neighbouring points with equal offsets, lowers the range
// count and puts the pair's first index in *outIndex (the caller deletes the two points there).
// Answers kBecameCaret when one range was left, kRangesRemain otherwise, kNoEmptyRange when no
// pair matched.
std::int64_t RemoveEmptyRange(Document* doc, std::int64_t* outIndex);

// Exchanges the range's two points (range points to the first).
void SwapRangeEnds(SelectionPoint* range);

}  // namespace TextEngine
