// The caret commands of the keyboard: start and end of the text, of the line, next and previous
// word.

#include "engine/TEOffsetQueries.h"

#include "engine/TEDocument.h"
#include "engine/TELineLayout.h"
#include "engine/TEPositions.h"
#include "engine/TESelectionPoint.h"
#include "engine/TETextBlocks.h"
#include "engine/TETextQueries.h"
#include "engine/detail/TEEditDisplay.h"
#include "engine/detail/TEPositionSupport.h"

namespace TextEngine {
namespace {

using detail::BlockLines;
using detail::BlockListUnlock;

// Answers a copy of one stored point; without a selection, or with an index past its records, the
// copy is all zero. A stale point is located again in the copy, and the stored record is not
// written here.
SelectionPoint SelectionPointAt(Document* doc, std::int64_t index) {
    SelectionPoint point{};
    if (doc->selection && index < GetRecordCount(doc->selection)) GetRecord(doc->selection, index, &point);
    if (point.flags & kPointStale) LocateSelectionPoint(doc, &point);
    return point;
}

// Both points of the caret become the located point; no range is selected.
void SetCaretPoint(Document* doc, const SelectionPoint& point) {
    if (GetRecordCount(doc->selection) < kSelectionInitialPoints)
        SetRecordCount(doc->selection, kSelectionInitialPoints);
    // Locked only after the record count has grown, because resizing can move the block that the
    // pointer refers to.
    MemoryLock lock(doc->selection);
    SelectionPoint* points = lock.As<SelectionPoint>();
    points[0] = point;
    points[1] = point;
    doc->selectionRangeCount = 0;
}

// The offset is clamped to the text before the point is located, and the point's unit is empty:
// its start and end both equal the offset.
void SetCaretAt(Document* doc, std::int64_t offset) {
    SelectionPoint point{};
    point.offset = detail::ClampToTextLength(doc, offset);
    point.unitStart = point.offset;
    point.unitEnd = point.offset;
    LocateSelectionPoint(doc, &point);
    SetCaretPoint(doc, point);
}

// The point moved to the start of its line (x 0, not at the end of the line above).
void ToLineStart(Document* doc, SelectionPoint* point) {
    TextBlock* block = FindTextBlock(doc, point->offset, nullptr, BlockLayout::kLayOut, BlockLoad::kLoad);
    BlockListUnlock unlock(doc);
    BlockLines lines(block);
    if (lines.Count() <= 0) return;
    // The line index is clamped to the records the block has now: with 3 records an index of 5 is
    // taken as 2. The check for an empty block must come first, since the upper bound would
    // otherwise be -1, below the lower one.
    const std::int64_t first = lines.FirstOfLine(std::clamp<std::int64_t>(point->lineIndex, 0, lines.Count() - 1));
    point->lineIndex = static_cast<std::int16_t>(first);
    point->offset = lines.StartOf(block, first);
    point->lineStart = point->offset;
    point->x = 0;
    point->xAlternate = 0;
    point->flags &= ~kPointEndOfPreviousLine;
}

// The point moved to the end of its line: before the line's break, or after its last character
// as the end of the line when the line wraps.
void ToLineEnd(Document* doc, SelectionPoint* point) {
    TextBlock* block = FindTextBlock(doc, point->offset, nullptr, BlockLayout::kLayOut, BlockLoad::kLoad);
    BlockListUnlock unlock(doc);
    BlockLines lines(block);
    if (lines.Count() <= 0) return;
    const std::int64_t last = lines.LastOfLine(std::clamp<std::int64_t>(point->lineIndex, 0, lines.Count() - 1));
    const LineRecord& segment = lines[last];
    point->lineIndex = static_cast<std::int16_t>(last);
    point->lineStart = lines.StartOf(block, last);
    point->x = detail::SegmentWidth(segment);
    point->xAlternate = point->x;
    const std::int64_t next = lines.EndOf(block, last);
    // A hard break takes up the last offset of its line: when the last record runs from 10 to 18,
    // the caret goes to 17, before the break. The second test keeps an empty record from stepping
    // back past its own start. A wrapped line has no break to stay in front of, so the caret takes
    // 18, which is also where the next line starts; the flag alone ties it to this line.
    if ((segment.flags & kLineHardBreakFlags) && next > point->lineStart) {
        point->offset = next - 1;
        point->flags &= ~kPointEndOfPreviousLine;
    } else {
        point->offset = next;
        point->flags |= kPointEndOfPreviousLine;
    }
}

// The word is taken with its trailing spaces, so its end is where the next word starts: in "one
// two", offset 1 gives 4. When the search finds nothing beyond the offset, the answer is one
// further, so that the caret still advances.
std::int64_t NextWordStart(MemoryRef document, const Document* doc, std::int64_t offset) {
    if (offset >= doc->textLength) return doc->textLength;
    std::int64_t start = 0;
    std::int64_t end = 0;
    FindWord(document, offset, &start, &end, SearchSide::kForward, TrailingSpaces::kInclude);
    return end > offset ? end : offset + 1;
}

// Searches from the character before the offset, so a caret already at the start of a word goes on
// to the word before: in "one two", offset 4 searches from 3 and gives 0. Falls back to one step
// left when the search does not move.
std::int64_t PreviousWordStart(MemoryRef document, std::int64_t offset) {
    if (offset <= 0) return 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    FindWord(document, offset - 1, &start, &end, SearchSide::kBackward, TrailingSpaces::kInclude);
    return start < offset ? start : offset - 1;
}

void MoveToLineEdge(Document* doc, std::int64_t command, bool drawFlag) {
    // Starts from the selection's first point, so with a range selected the line is the one that
    // point is on.
    SelectionPoint point = SelectionPointAt(doc, 0);
    if (command == kCaretStartOfLine)
        ToLineStart(doc, &point);
    else
        ToLineEnd(doc, &point);
    LocateSelectionPoint(doc, &point);
    // Set after the point is located, so that the empty unit sits at the final offset.
    point.unitStart = point.offset;
    point.unitEnd = point.offset;
    SetCaretPoint(doc, point);
    if (drawFlag) detail::ShowCaretAgain(doc);
}

}  // namespace

// Moves to a text edge or a word go by offset through SetCaretAt. Line edges go through the stored
// point instead, because an offset at a wrap belongs to two lines and only the point tells which
// one is meant. The answer is 0 whether or not the caret moved.
std::int64_t MoveCaret(MemoryRef document, std::int64_t command, bool drawFlag) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!doc->selection) return 0;
    const bool extend = (command & kCaretExtend) != 0;
    const std::int64_t move = command & kCaretCommandMask;
    if (extend) {
        // Extending goes through the selection layer's extension, which this engine does not
        // carry yet: the selection stays as it is.
        return 0;
    }
    // Hiding comes before the move, while the selection still describes what is on screen;
    // SetCaretPoint then overwrites both points and clears the range count.
    if (drawFlag && doc->selectionRangeCount > 0)
        detail::HideSelectionHighlight(doc);
    else if (doc->selectionRangeCount <= 0)
        detail::HideShownCaret(doc);
    const std::int64_t insertion = ClampOffset(doc, -1);
    switch (move) {
    case kCaretStartOfText:
    case kCaretEndOfText:
    case kCaretNextWord:
    case kCaretPreviousWord: {
        std::int64_t target = 0;
        if (move == kCaretEndOfText) target = doc->textLength;
        if (move == kCaretNextWord) target = NextWordStart(document, doc, insertion);
        if (move == kCaretPreviousWord) target = PreviousWordStart(document, insertion);
        SetCaretAt(doc, target);
        if (drawFlag) detail::ShowCaretAgain(doc);
        break;
    }
    case kCaretStartOfLine:
    case kCaretEndOfLine: MoveToLineEdge(doc, move, drawFlag); break;
    default: break;
    }
    return 0;
}

}  // namespace TextEngine
