// The caret commands of the keyboard: start and end of the text, of the line, next and previous
// word.

#include "engine/text/TEOffsetQueries.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/layout/TELineLayout.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/text/TETextQueries.h"
#include "engine/text/detail/TETextBlocks.h"

namespace TextEngine {
namespace {

using detail::BlockLines;
using detail::BlockLinesAt;

// Attribute that counts as a shown caret when hiding it before a move.
constexpr std::int64_t kAttrCaretAlwaysHidden = 0x8000000;

// Works on a copy: a missing selection or an index past its records gives a zeroed point, and a
// stale point is located again in the copy before any caller reads its line or x.
SelectionPoint SelectionPointAt(Document* doc, std::int64_t index) {
    SelectionPoint point{};
    if (doc->selection && index < GetRecordCount(doc->selection)) GetRecord(doc->selection, index, &point);
    if (point.flags & kPointStale) LocateSelectionPoint(doc, &point);
    return point;
}

// Both points of the caret become the located point; no range is selected.
void SetCaretPoint(Document* doc, const SelectionPoint& point) {
    // Grown before the lock is taken, so the pointer below comes from the resized memory and both
    // writes have a record to land in.
    if (GetRecordCount(doc->selection) < kSelectionInitialPoints)
        SetRecordCount(doc->selection, kSelectionInitialPoints);
    MemoryLock lock(doc->selection);
    SelectionPoint* points = lock.As<SelectionPoint>();
    points[0] = point;
    points[1] = point;
    // With no ranges counted, HideBeforeMove and MovingEnd treat the selection as a caret.
    doc->selectionRangeCount = 0;
}

// The point moved to the start of its line (x 0, not at the end of the line above).
void ToLineStart(Document* doc, SelectionPoint* point) {
    const BlockLinesAt at(doc, point->offset, BlockLayout::kLayOut, BlockLoad::kLoad);
    const TextBlock* block = at.Block();
    const BlockLines& lines = at.Lines();
    if (lines.Count() <= 0) return;
    // A line can consist of several segments. The point's index may name any of them, so it is
    // clamped to the block's lines and then taken back to the line's first segment.
    const std::int64_t first =
        lines.FirstOfLine(std::clamp<std::int64_t>(point->lineIndex, 0, lines.Count() - 1));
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
    const BlockLinesAt at(doc, point->offset, BlockLayout::kLayOut, BlockLoad::kLoad);
    const TextBlock* block = at.Block();
    const BlockLines& lines = at.Lines();
    if (lines.Count() <= 0) return;
    const std::int64_t last =
        lines.LastOfLine(std::clamp<std::int64_t>(point->lineIndex, 0, lines.Count() - 1));
    const LineRecord& segment = lines[last];
    point->lineIndex = static_cast<std::int16_t>(last);
    point->lineStart = lines.StartOf(block, last);
    // The x comes from the last segment alone, matching lineStart, which is that segment's start
    // and not the whole line's.
    point->x = detail::SegmentWidth(segment);
    point->xAlternate = point->x;
    const std::int64_t next = lines.EndOf(block, last);
    // With a segment from 10 to 20 that ends in a break, the caret goes to 19, before the break.
    // The second test keeps an empty segment from putting the offset before its own start.
    if ((segment.flags & kLineHardBreakFlags) && next > point->lineStart) {
        point->offset = next - 1;
        point->flags &= ~kPointEndOfPreviousLine;
    } else {
        point->offset = next;
        // A wrapped line's end is the same offset as the next line's start, so only this flag
        // keeps the caret on the upper line.
        point->flags |= kPointEndOfPreviousLine;
    }
}

// The end of the word found, trailing spaces included, is where the next word starts: in "one two"
// offset 1 gives 4. If the search gets no further than offset, one character is stepped instead,
// so the move advances until the text's end.
std::int64_t NextWordStart(MemoryRef document, const Document* doc, std::int64_t offset) {
    if (offset >= doc->textLength) return doc->textLength;
    std::int64_t start = 0;
    std::int64_t end = 0;
    FindWord(document, offset, &start, &end, SearchSide::kForward, TrailingSpaces::kInclude);
    return end > offset ? end : offset + 1;
}

std::int64_t PreviousWordStart(MemoryRef document, std::int64_t offset) {
    if (offset <= 0) return 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    // Searching from the character before the offset lets a caret already at a word's start reach
    // the word before it: in "one two" offset 4 looks at 3 and gives 0.
    FindWord(document, offset - 1, &start, &end, SearchSide::kBackward, TrailingSpaces::kInclude);
    return start < offset ? start : offset - 1;
}

SelectionRedraw Redraw(bool drawFlag) {
    return drawFlag ? SelectionRedraw::kYes : SelectionRedraw::kNo;
}

void ShowCaret(Document* doc, bool drawFlag) {
    if (drawFlag) {
        SelectionPoint caret = SelectionPointAt(doc, 0);
        doc->hooks.caretProc(doc, &caret, kCaretShow);
    }
}

// The offset a word or text command starts from: the caret, or the moving end of a range.
std::int64_t MovingEnd(Document* doc, bool extend) {
    if (!extend || doc->selectionRangeCount <= 0) return ClampOffset(doc, -1);
    const SelectionPoint first = SelectionPointAt(doc, 0);
    const SelectionPoint second = SelectionPointAt(doc, 1);
    // The end away from the anchor moves. With anchor 5, a range 5 to 9 gives 9, and a range 2 to
    // 5 gives 2.
    return first.offset >= doc->selectionAnchor ? second.offset : first.offset;
}

void MoveToTextEdge(Document* doc, std::int64_t move, bool extend, bool drawFlag) {
    std::int64_t last = 0;
    GetSelectionBounds(doc, nullptr, &last);
    const std::int64_t insertion = ClampOffset(doc, -1);
    if (move == kCaretStartOfText) {
        if (extend) {
            // ExtendSelection takes a distance, not a target: from an insertion offset of 12 it
            // gets -12, which leads to 0.
            ExtendSelection(doc, -insertion, 0, Redraw(drawFlag));
            return;
        }
        SetCaretOffset(doc, 0);
    } else {
        if (extend) {
            // Measured from the selection's end: with last at 12 in a text of 30 the distance is
            // 18. A selection already reaching the end is left alone.
            if (last < doc->textLength) ExtendSelection(doc, doc->textLength - last, 0, Redraw(drawFlag));
            return;
        }
        SetCaretOffset(doc, doc->textLength);
    }
    ShowCaret(doc, drawFlag);
}

void MoveByWord(MemoryRef document, Document* doc, std::int64_t move, bool extend, bool drawFlag) {
    const std::int64_t from = MovingEnd(doc, extend);
    const std::int64_t target =
        move == kCaretNextWord ? NextWordStart(document, doc, from) : PreviousWordStart(document, from);
    if (extend) {
        ExtendSelection(doc, target - from, kUnitAnchored, Redraw(drawFlag));
        return;
    }
    // The selection changes without drawing, and ShowCaret then paints the caret only if drawFlag
    // asks for it.
    SetSelection(doc, target, target, 0, SelectionRedraw::kNo);
    ShowCaret(doc, drawFlag);
}

// Start or end of the line; when extending and the line edge does not move the end, the edge of
// the line before (after) it.
void MoveToLineEdge(Document* doc, std::int64_t move, bool extend, bool drawFlag) {
    // Extending a range towards the line's end starts from its second point; every other case
    // starts from the first.
    const std::int64_t index = (move == kCaretEndOfLine && extend && doc->selectionRangeCount > 0) ? 1 : 0;
    SelectionPoint point = SelectionPointAt(doc, index);
    const std::int64_t from = point.offset;
    if (move == kCaretStartOfLine) {
        ToLineStart(doc, &point);
        // The point was already at its line's start, so it steps back one character into the line
        // before. From 20, with that line starting at 10, it goes to 19 and then 10, a distance of
        // -10.
        if (extend && point.offset >= from && point.offset > 0) {
            point.offset -= 1;
            point.flags = 0;
            LocateSelectionPoint(doc, &point);
            ToLineStart(doc, &point);
        }
    } else {
        ToLineEnd(doc, &point);
        if (extend && point.offset <= from && point.offset < doc->textLength) {
            point.offset += 1;
            // The flags described the old line edge; cleared, they cannot tie the new offset to
            // the line above.
            point.flags = 0;
            LocateSelectionPoint(doc, &point);
            ToLineEnd(doc, &point);
        }
    }
    LocateSelectionPoint(doc, &point);
    if (extend) {
        ExtendSelection(doc, point.offset - from, kUnitExtend, Redraw(drawFlag));
        return;
    }
    // The unit shrinks to the caret itself, so no earlier word or line extent stays in the stored
    // point.
    point.unitStart = point.offset;
    point.unitEnd = point.offset;
    SetCaretPoint(doc, point);
    ShowCaret(doc, drawFlag);
}

// Hides what is shown before the selection changes.
void HideBeforeMove(Document* doc, bool extend, bool drawFlag) {
    // Ranges are hidden only for a drawn move that does not extend. A caret marked by either
    // attribute is hidden even when drawFlag is false.
    const bool ranges = doc->selectionRangeCount > 0;
    if (drawFlag && !extend && ranges) {
        // MoveCaret already holds a drawing bracket open here, so HideSelection is told not to
        // open its own.
        HideSelection(doc, DrawingBracket::kWithout);
    } else if (!ranges && (doc->attributes & (kAttrCaretShown | kAttrCaretAlwaysHidden))) {
        SelectionPoint caret = SelectionPointAt(doc, 0);
        doc->hooks.caretProc(doc, &caret, kCaretHide);
    }
}

}  // namespace

// The command combines one move with an optional extend bit. The answer is 0 in every case, so
// callers cannot learn from it whether the caret moved.
std::int64_t MoveCaret(MemoryRef document, std::int64_t command, bool drawFlag) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!doc->selection) return 0;
    const bool extend = (command & kCaretExtend) != 0;
    const std::int64_t move = command & kCaretCommandMask;
    // Opened before the hiding and held until return, so the old caret goes and the new one is
    // drawn within one bracket. Declared after the lock, it closes while the document is still
    // locked.
    const detail::DrawingBracketScope bracket(doc);
    HideBeforeMove(doc, extend, drawFlag);
    switch (move) {
        case kCaretStartOfText:
        case kCaretEndOfText:
            MoveToTextEdge(doc, move, extend, drawFlag);
            break;
        case kCaretNextWord:
        case kCaretPreviousWord:
            MoveByWord(document, doc, move, extend, drawFlag);
            break;
        case kCaretStartOfLine:
        case kCaretEndOfLine:
            MoveToLineEdge(doc, move, extend, drawFlag);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace TextEngine
