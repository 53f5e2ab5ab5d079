#pragma once
// Line computation: turns the characters of a text block into its line records. Lines are
// broken to fit the document's page area (one or more rectangles, repeated page after page when
// pages repeat), cut into segments at style runs and tabs, given their height from the styles in
// them and their indents and spacing from the paragraph, and moved to the next rectangle when
// they do not fit. Every step goes through the document's hook table (lineInitProc,
// buildLineProc, adjustLineProc, lineEndProc, lineValueProc, lineSegmentProc, pageBreakProc,
// pageMarginsProc, progressProc, loadBlockProc), whose defaults are the procedures here and in
// TEDefaultProcs.h.
//
// Every operation takes the locked document. A TextBlock* must point into the document's locked
// block list (a copy of a block record is matched by its begin and written back).

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LayoutState;
struct LineRecord;
struct ParagraphRecord;
struct RunWalker;
struct StyleRecord;
struct TabRecord;
struct TextBlock;

// What an immediate layout reports to the edit that asked for it.
struct EditResult {
    std::int64_t flags = 0;
    std::int64_t firstChanged = 0;   // first offset whose display changed
    std::int64_t lastChanged = 0;    // last offset whose display changed
    std::int16_t builtLines = 0;     // lines built anew
    std::int16_t replacedLines = 0;  // old lines they replaced
};

// What pageBreakProc is called after: a block's lines placed again as they were broken, or laid
// out (built anew from the first changed line).
// kPageBreakModeShifted: the block's lines were moved as they stand by whole pages (the block
// before ends as it ended, pages further on), its breaks kept; the procedure keeps what it knows
// of the block in step and answers 0, or answers kPageBreakShiftRefused and the lines are placed
// and paginated again as after any move.
enum PageBreakMode : std::int64_t {
    kPageBreakModeReplace = 0,
    kPageBreakModeLayout = 1,
    kPageBreakModeShifted = 2,
};
inline constexpr std::int64_t kPageBreakShiftRefused = -1;

// Line flags set by the line computation besides those of TETextBlock.h.
enum LineLayoutFlag : std::uint16_t {
    kLineJustifiable = 0x0040,      // in a justified paragraph: spaces followed by other characters
    kLineSegmentClassA = 0x0020,    // the segment's style has class flag 0x20
    kLineEndsInterval = 0x0010,     // ends where a free interval ends or at a class 0x0008 character
    kLineEndsAtBreak4000 = 0x0008,  // ends at a character of break class 0x4000
    kLineEndsAtBreak8000 = 0x0004,  // ends at a character of break class 0x8000
};

// All the hard-break endings of a line.
inline constexpr std::uint16_t kLineHardBreakFlags =
    kLineEndsParagraph | kLineEndsWithBreak | kLineEndsAtBreak4000 | kLineEndsAtBreak8000;

// Character class words of the position cache used by the line builder.
enum LayoutCharClass : std::uint16_t {
    kLayoutParagraphBreak = 0x0100,
    kLayoutLineBreak = 0x0200,
    kLayoutTab = 0x0400,
    kLayoutRecordedAdvance = 0x0008,
    kLayoutBreak4000 = 0x4000,
    kLayoutBreak8000 = 0x8000,
    kLayoutHardBreaks = 0xC300,
};

// The width lines may take when nothing limits them (attribute 0x01, an unbounded rectangle).
inline constexpr std::int64_t kUnlimitedWidth = 0x7FFFFFF0;
// Line records are added this many at a time while lines are built.
inline constexpr std::int16_t kBuiltLinesGrowBy = 18;
// Blocks with more characters than this report their layout through progressProc.
inline constexpr std::int64_t kProgressCharacters = 500;

// ---- Computing blocks and ranges ------------------------------------------------------------

// Lays out the block when its flags ask for it (0x0001 needs layout, 0x0002 new positions only,
// 0x0080), or when forced, together with the marked blocks just before it. A block that only
// needs its bounds (0x0800 alone) gets them from its line records. result (may be null) gets the
// first and last offsets whose display changed and the number of changed lines. When
// pageBreakProc answers that it made a break pending, the blocks it marked are laid out again
// (a break that moves nothing is not repeated).
void ComputeLines(Document* doc, TextBlock* block, EditResult* result, bool force);

// Brings the lines of every block from the one holding from to the one holding to up to date
// (offsets clamped to the text).
void LayoutRange(Document* doc, std::int64_t from, std::int64_t to);
void LayoutRange(MemoryRef document, std::int64_t from, std::int64_t to);
// The whole text: from offset 0 to the end.
void LayoutText(Document* doc);

// Lines placed as far as they are seen, the rest later. An edit lays out its own block at once
// and marks the blocks after it whose lines may stand elsewhere now; these bring the marked
// blocks up to date in order, each as a walk to it would (a block that settles where it stood
// takes the marks after it back).
// Brings every block up to date from the first marked one until the text laid out reaches below
// y (document coordinates) or no block is marked: what a view shows down to y then stands as a
// fresh layout would place it. Blocks after stay marked.
void LayOutThrough(MemoryRef document, std::int64_t y);
// Brings at most `blocks` marked blocks up to date, the first ones first; answers whether a
// marked block is left.
bool LayOutMarkedBlocks(MemoryRef document, std::int64_t blocks);
// Whether a block of the text is still marked for layout.
bool HasMarkedBlocks(MemoryRef document);
// The same of the locked document, never for an estimated layout (whose blocks are laid out one
// by one when asked for): a text asked again with its layout unchanged since a look found no
// block marked is answered without a walk over the blocks, so that the page count and the other
// queries of a laid-out text cost the same at any length.
bool AnyBlockAsksForLayout(Document* doc);

// Keeps the block's line breaks and places its lines again from the line holding offset, each
// after the one before it: a line that must start a new rectangle, or that lineEndProc does not
// accept, moves on to the next one. The block's lines become valid and pageBreakProc runs with
// mode 0.
void ReplaceLines(Document* doc, TextBlock* block, std::int64_t offset, EditResult* result);

// A block that is not laid out yet (estimated layout): a rectangle of its line count times the
// height of style 0 below the previous block, and a single end record.
void EstimateBlockLayout(Document* doc, TextBlock* block);

// ---- Steps of a block's computation ---------------------------------------------------------

// Sets up a cleared state for block (index blockIndex of the locked block list): page
// rectangles, where the block starts (after the previous block's last visible line, or at the
// top of the first rectangle), that rectangle's insets; then lineInitProc verb 0. The caller
// has opened the state's walker and taken the block's positions.
void InitLayoutState(Document* doc, LayoutState* state, TextBlock* block, std::int64_t blockIndex);

// The one line of an empty block: flags 0x8E00, the full height of the style at its offset, the
// paragraph's indents, lineInitProc verb 1 and adjustLineProc, placed by PlaceEmptyLine.
void LayoutEmptyBlock(Document* doc, LayoutState* state);

// Moves an empty line (no characters) into the first free stretch of its rectangle at least the
// minimum line width wide (from the right in a right-aligned paragraph); past the bottom limit
// it goes to the top of the next rectangle unless docInfo accepts misfits.
void PlaceEmptyLine(Document* doc, LayoutState* state, LineRecord* line);

// Ends the built lines: continuation mark, the empty line after a final break, the end record,
// the block's end line and its 0x8000 / 0xC000 flags. hasNext: another block follows.
void FinishBlockLines(Document* doc, LayoutState* state, bool hasNext);

// Where the line after the state's previous line starts: below it in the same rectangle, or at
// the top of the next rectangle (the first of the next page when pages repeat) after a break of
// class 0x4000 / 0x8000 with docInfo bit 0 or 2, or before a paragraph that asks for a page
// break. Sets state->rectIndex, pageRect and nextTop.
void NextPageRect(Document* doc, LayoutState* state, bool startsParagraph, const ParagraphRecord* paragraph);

// Whether the next line must start a new rectangle (the rule of NextPageRect).
bool PageBreakBefore(const Document* doc, const LayoutState* state, bool startsParagraph,
                     const ParagraphRecord* paragraph);

// Makes rectangle index current: skips rectangles narrower than the minimum line width, asks
// pageMarginsProc for the insets when the page changes, and sets pageRect and bottomLimit.
// Answers whether a rectangle was found (false when the page area has none).
bool ApplyPageInsets(Document* doc, LayoutState* state, std::int64_t index);

// Moves the line's left edge right by the left indent (plus the first-line indent on a
// paragraph's first line) and its right edge left by the right indent; negative totals count 0.
void ApplyIndents(const ParagraphRecord* paragraph, bool firstLine, Rect* lineRect);

// Raises the line's ascent, descent and leading to cover the segment's style and sets the
// line's height and the segment's descent (distance of its baseline above the bottom); earlier
// segments of the line take the new bottom.
void AddLineMetrics(Document* doc, LayoutState* state, const StyleRecord* style,
                    const ParagraphRecord* paragraph, LineRecord* segment);

// The tab record of the character at charIndex (in block) of the current line; false when none.
bool FindTabRecord(const LayoutState* state, std::int64_t charIndex, TabRecord* out);

// Appends a cleared record to the built lines (18 at a time) and answers it; state->line is
// brought up to date, since the records may move.
LineRecord* NewLineRecord(Document* doc, LayoutState* state);

// linesBefore / paragraphsBefore of the block at index and the blocks after it, and its own
// lineCount / paragraphCount (see the block record).
void CountBlockLines(Document* doc, TextBlock* blocks, std::int64_t blockCount, std::int64_t index);

// ---- Default procedures ---------------------------------------------------------------------

// buildLineProc: builds one line at state->offset into the state's records; answers its
// segment count (0 when no text is left).
std::int64_t BuildLine(Document* doc, LayoutState* state);

// lineSegmentProc: where to break the line that starts at lineStart and overflows at
// *breakOffset (both in block); *breakOffset gets the break. Answers 1 when the break splits a
// word (*widthBefore then gets the width of the character before it), else 0.
std::int64_t DefaultLineBreak(Document* doc, TextBlock* block, RunWalker* walker, const char16_t* chars,
                              std::int64_t lineStart, std::int64_t* breakOffset, std::int64_t x,
                              std::int64_t limit, const float* positions, const std::uint16_t* classes,
                              std::int64_t* widthBefore, bool freeIntervals);

// lineEndProc: 1 when the line just built is accepted; 0 when it must be built again (the state
// then stands where it goes).
std::int64_t DefaultLineEnd(Document* doc, LayoutState* state);

// The extra width justification gave a segment, read from its second word: 0 when the word has
// bit 0x8000 (a tab answer) or 0x2000, minus its low 13 bits when it has 0x4000, else those bits.
std::int64_t LineExtraWidth(const LineRecord* segment);

}  // namespace TextEngine
