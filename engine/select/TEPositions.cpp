// Selection points on their segments: locating an offset, snapping it to a character boundary,
// stepping over a clicked carriage return, the caret rectangle and the bounds of ranges.

#include "engine/select/TEPositions.h"

#include "engine/core/TEFixed.h"
#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/format/TECharClass.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/detail/TECharGeometry.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextQueries.h"
#include "engine/text/detail/TEClusterBoundaries.h"
#include "engine/text/detail/TETextBlocks.h"
#include "engine/text/detail/TETextScanner.h"

#include <cmath>

namespace TextEngine {
namespace {

using detail::BlockLines;
using detail::SegmentWidth;

// Flags a located point keeps from before (rectangular, unit and measured-whole marks).
constexpr std::uint16_t kLocateKeptFlags = 0x003C;

// The style asks for the caret at the end of the previous line where a line wraps.
bool StyleWantsCaretAtLineEnd(const StyleRecord* style) {
    return style && style->styleReserved1 != 0;
}

// x of offset from the segment's left, measured over [start, offset) with the segment's
// justification extra.
std::int64_t MeasureX(Document* doc, TextBlock* block, const LineRecord& segment, std::int64_t start,
                      std::int64_t offset) {
    if (offset <= start) return 0;
    SelectionPoint from{};
    from.offset = start;
    const std::int64_t count = offset - start;
    const Fixed extra = static_cast<Fixed>(LineExtraWidth(&segment) * 65536);
    MemoryRef positions = MeasureCharacters(doc, block, &from, count, 0, extra);
    const std::int64_t measured = GetRecordCount(positions) - 1;
    float value = 0.0f;
    GetRecord(positions, std::clamp<std::int64_t>(count, 0, measured), &value);
    DisposeMemory(positions);
    return std::llround(value);
}

// The segment (before the end record) whose span holds offset: the one before the first that
// starts beyond it.
std::int64_t SegmentHolding(const BlockLines& lines, const TextBlock* block, std::int64_t offset) {
    std::int64_t i = 1;
    while (i < lines.Count() && lines.StartOf(block, i) <= offset) ++i;
    return i - 1;
}

// Where the spaces that end the segment's line begin (the segment's end, before its break, when
// it ends with none).
std::int64_t HangingSpacesStart(Document* doc, TextBlock* block, const BlockLines& lines, std::int64_t i) {
    const LineRecord& segment = lines[i];
    const std::int64_t start = lines.StartOf(block, i);
    std::int64_t end = lines.EndOf(block, i);
    if ((segment.flags & kLineHardBreakFlags) && end > start) --end;
    TextScanner text(doc);
    while (end > start && (text.ClassAt(end - 1, kCharSpace) & kCharSpace)) --end;
    return end;
}

// Spaces that end a line hang past its page rectangle without moving the break. A caret among
// them stays at the rectangle's right edge, where a click lands on them, and never leaves the
// column (or the paper).
std::int64_t HangingLimit(Document* doc, TextBlock* block, const BlockLines& lines, std::int64_t i,
                          std::int64_t offset, std::int64_t x) {
    const LineRecord& segment = lines[i];
    std::int64_t right = 0;
    if (!detail::HangingEdge(doc, segment, &right)) return x;
    const std::int64_t edge = right - segment.rect.left;
    if (x <= edge) return x;
    const std::int64_t hangStart = HangingSpacesStart(doc, block, lines, i);
    if (offset <= hangStart) return x;
    return std::max(edge, MeasureX(doc, block, segment, lines.StartOf(block, i), hangStart));
}

void LocateInLines(Document* doc, TextBlock* block, const BlockLines& lines, bool askedLineEnd,
                   SelectionPoint* point) {
    const std::int64_t offset = point->offset;
    if (offset <= block->begin) {
        point->lineIndex = 0;
        point->lineStart = lines.StartOf(block, 0);
        point->x = (lines[0].flags & kLineRightToLeft) ? SegmentWidth(lines[0]) : 0;
        return;
    }
    std::int64_t i = SegmentHolding(lines, block, offset);
    TextScanner text(doc);
    const bool honoured = askedLineEnd || (!(lines[i].flags & kLineFirstOfParagraph) &&
                                           StyleWantsCaretAtLineEnd(text.StyleAt(offset)));
    if (honoured && i > 0 && offset == lines.StartOf(block, i)) {
        --i;
        point->flags |= kPointEndOfPreviousLine;
    }
    const LineRecord& segment = lines[i];
    point->lineIndex = static_cast<std::int16_t>(i);
    point->lineStart = lines.StartOf(block, i);
    if (doc->textLength <= 0 || ((segment.flags & kLineEndsAtTab) && offset == doc->textLength)) {
        point->x = SegmentWidth(segment);
    } else {
        point->x = HangingLimit(doc, block, lines, i, offset,
                                MeasureX(doc, block, segment, point->lineStart, offset));
    }
}

// The end of the grapheme cluster that starts at offset, before the text's end: past a carriage
// return, also past the line feed that makes one cluster with it.
std::int64_t ClusterEndFrom(Document* doc, std::int64_t offset) {
    MemoryRef text = nullptr;
    std::int64_t remaining = 0;
    const char16_t* chars = TextPointerAt(doc, offset, &text, &remaining);
    if (!chars) return offset + 1;
    const std::int64_t end = detail::ClusterBoundaryAtOrAfter(detail::ClusterText{chars, 0, remaining}, 1);
    UnlockMemory(text);
    return offset + end;
}

}  // namespace

bool detail::HangingEdge(Document* doc, const LineRecord& segment, std::int64_t* outRight) {
    const bool mayHang = (segment.flags & kLineLastSegment) && !(segment.flags & kLineRightToLeft) &&
                         !(doc->attributes & kAttrNoWrap) && ShapeRectCount(doc->pageArea) > 0;
    Rect page{};
    // An empty page rectangle (a document without pages) sets no column for spaces to hang past.
    if (!mayHang || !GetPageRect(doc, segment.container, &page) || page.right <= page.left) return false;
    *outRight = page.right;
    return true;
}

Rect detail::InColumnRect(Document* doc, const LineRecord& segment) {
    Rect rect = segment.rect;
    std::int64_t edge = 0;
    if (HangingEdge(doc, segment, &edge)) rect.right = std::max(rect.left, std::min(rect.right, edge));
    return rect;
}

void LocateSelectionPoint(Document* doc, SelectionPoint* point) {
    const bool askedLineEnd = (point->flags & kPointEndOfPreviousLine) != 0;
    point->flags &= kLocateKeptFlags;
    point->x = 0;
    point->offset = detail::ClampToTextLength(doc, point->offset);
    const TextBlockLock found = FindTextBlock(doc, point->offset, BlockLayout::kLayOut, BlockLoad::kLoad);
    TextBlock* block = found.Get();
    if (!block) {
        point->lineIndex = 0;
        point->lineStart = 0;
        point->xAlternate = 0;
        return;
    }
    {
        BlockLines lines(block);
        if (lines.Count() <= 0) {
            point->lineIndex = 0;
            point->lineStart = block->begin;
        } else {
            LocateInLines(doc, block, lines, askedLineEnd, point);
        }
    }
    point->xAlternate = point->x;
    AdjustCaretAtDirectionBoundary(doc, block, point);
}

void AdjustCaretAtDirectionBoundary(Document* doc, TextBlock* block, SelectionPoint* point) {
    if (doc->textLength <= 0) return;
    BlockLines lines(block);
    const std::int64_t i = point->lineIndex;
    if (i < 0 || i >= lines.Count()) return;
    const std::uint16_t ownDirection = lines[i].flags & kLineRightToLeft;
    std::int64_t neighbour = -1;
    if (point->offset == lines.StartOf(block, i) && !(lines[i].flags & kLineFirstSegment) && i > 0)
        neighbour = i - 1;
    else if (point->offset == lines.EndOf(block, i) && !(lines[i].flags & kLineLastSegment) &&
             i + 1 < lines.Count())
        neighbour = i + 1;
    if (neighbour < 0 || (lines[neighbour].flags & kLineRightToLeft) == ownDirection) return;
    // The run of the other direction that meets the boundary.
    std::int64_t first = neighbour;
    std::int64_t last = neighbour;
    const std::uint16_t otherDirection = lines[neighbour].flags & kLineRightToLeft;
    while (first > lines.FirstOfLine(neighbour) &&
           (lines[first - 1].flags & kLineRightToLeft) == otherDirection)
        --first;
    while (last < lines.LastOfLine(neighbour) && (lines[last + 1].flags & kLineRightToLeft) == otherDirection)
        ++last;
    std::int64_t left = 0;
    std::int64_t right = 0;
    SegmentRunExtent(&lines[first], last - first + 1, lines.Count() - first, &left, &right);
    const std::int64_t direction = ParagraphDirection(ParagraphAt(doc->self, point->offset));
    UnlockMemory(doc->paragraphs);
    const std::int64_t edge = (direction < 0 ? right : left) - lines[i].rect.left;
    const bool segmentHasParagraphDirection = (ownDirection != 0) == (direction < 0);
    if (segmentHasParagraphDirection)
        point->xAlternate = edge;
    else
        point->x = edge;
}

std::int64_t SnapToCharacterBoundary(Document* doc, SelectionPoint* point) {
    const std::int64_t before = point->offset;
    std::int64_t offset = detail::ClampToTextLength(doc, point->offset);
    TextScanner text(doc);
    const StyleRecord* style = text.StyleAt(offset);
    const bool backwards = (point->flags & kPointSnapBackwards) != 0;
    std::int64_t direction = -1;
    if (style) {
        const std::int64_t group = std::max<std::int64_t>(style->charUnitsMinusOne, 0) + 1;
        if ((offset - text.StyleRunStart(offset)) % group >= group / 2 && !backwards) direction = 1;
    }
    if ((doc->attributes & kAttrHideHidden) && style && style->styleValues[kSlotHidden - 1] != 0) {
        // On to the start of the first run that is not hidden (the text's end when none is).
        while (offset < text.Length()) {
            const StyleRecord* here = text.StyleAt(offset);
            if (!here || here->styleValues[kSlotHidden - 1] == 0) break;
            ++offset;
        }
    }
    const TextBlock block = *FindTextBlock(doc, offset, BlockLayout::kAsIs, BlockLoad::kLoad);
    const std::int64_t blockBegin = block.begin;
    const std::int64_t blockEnd = block.end;
    while (offset > blockBegin && offset < blockEnd && text.ClassAt(offset, kCharIgnorable) != 0)
        offset += direction;
    point->offset = offset;
    return offset != before ? 1 : 0;
}

void StepOverSpecialCharacter(Document* doc, SelectionPoint* point, std::int64_t v, std::int64_t h) {
    const std::int64_t offset = detail::ClampToTextLength(doc, point->offset);
    if (offset >= doc->textLength || CharClassAt(doc->self, offset, kCharParagraphBreak) == 0) return;
    Rect rect{};
    CharRect(doc->self, offset, false, false, &rect);
    if (v >= rect.top && v <= rect.bottom && h > rect.left + kStepOverDistance) {
        point->offset = ClusterEndFrom(doc, offset);
        point->flags = kPointStale;
    }
}

std::int64_t GetCaretRect(MemoryRef document, std::int64_t offset, Rect* out) {
    MemoryLock docLock(document);
    Document* doc = docLock.As<Document>();
    SelectionPoint point{};
    std::int64_t isCaret = doc->selectionRangeCount <= 0 ? 1 : 0;
    if (offset == -1 && doc->selection && GetRecordCount(doc->selection) > 0) {
        GetRecord(doc->selection, 0, &point);
        if (point.flags & kPointStale) {
            LocateSelectionPoint(doc, &point);
            MemoryLock selection(doc->selection);
            selection.As<SelectionPoint>()[0] = point;
        }
    } else {
        point.offset = ClampOffset(document, offset);
        LocateSelectionPoint(doc, &point);
    }
    const TextBlockLock found = FindTextBlock(doc, point.offset, BlockLayout::kAsIs, BlockLoad::kAsIs);
    TextBlock* block = found.Get();
    Rect rect{};
    {
        BlockLines lines(block);
        if (lines.Count() > 0) {
            const LineRecord& segment =
                lines[std::clamp<std::int64_t>(point.lineIndex, 0, lines.Count() - 1)];
            rect = {segment.rect.top, segment.rect.left + point.x, segment.rect.bottom,
                    segment.rect.left + point.x + 1};
        } else {
            rect = {block->bounds.top, block->bounds.left, block->bounds.bottom, block->bounds.left + 1};
        }
    }
    OffsetRect(&rect, -doc->visualOrigin.h, -doc->visualOrigin.v);
    *out = rect;
    return isCaret;
}

}  // namespace TextEngine
