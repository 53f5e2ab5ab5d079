#include "engine/layout/detail/TEPageShift.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEHooks.h"
#include "engine/layout/TEBlockLayoutPreview.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEPageBreakReport.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/detail/TEFreeIntervals.h"
#include "engine/layout/detail/TELayoutBlock.h"
#include "engine/layout/detail/TELinesChanged.h"
#include "engine/memory/TEMemory.h"
#include "engine/select/TEPositions.h"
#include "engine/shape/TERect.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>

namespace TextEngine::detail {
namespace {

// Only a block that nothing but a move of the block before marked: its lines are valid and stand
// as its last placing and page-break pass left them.
constexpr std::uint16_t kFollowOnlyMask = kBlockNeedsLayout | kBlockLinesFixed | kBlockLinesValid |
                                          kBlockHidden | kBlockBoundsOnly | kBlockLookAheadOnly |
                                          kBlockPaginate;
constexpr std::uint16_t kFollowOnly = kBlockLinesValid | kBlockPaginate;

// A move by whole pages: rectangles (containers) and the repeat offset between them.
struct PageMove {
    std::int64_t containers = 0;
    std::int64_t pages = 0;
    std::int64_t dh = 0;
    std::int64_t dv = 0;
};

std::int64_t RectanglesPerPage(const Document* doc) {
    return doc->pageArea ? std::max<std::int64_t>(GetRecordCount(doc->pageArea) - 1, 0) : 0;
}

// The move that takes `from` (an end line) to `to`, when `to` is `from` on a page further on or
// back, at the same place on it with the same flags.
bool MoveBetween(Document* doc, const LineRecord& from, const LineRecord& to, PageMove* move) {
    const std::int64_t perPage = RectanglesPerPage(doc);
    move->containers = to.container - from.container;
    if (perPage <= 0 || move->containers == 0 || move->containers % perPage != 0) return false;
    if (from.container < 0 || to.container < 0 || from.flags != to.flags) return false;
    move->pages = move->containers / perPage;
    Point fromRepeat;
    Point toRepeat;
    RepeatedPageIndex(doc, from.container, &fromRepeat);
    RepeatedPageIndex(doc, to.container, &toRepeat);
    move->dh = toRepeat.h - fromRepeat.h;
    move->dv = toRepeat.v - fromRepeat.v;
    Rect moved = from.rect;
    OffsetRect(&moved, move->dh, move->dv);
    return moved == to.rect;
}

// Whether pageMarginsProc gives every page from the one holding container `first` to the one
// holding `last` the margins it gives the page `pages` further on.
bool SameMargins(Document* doc, std::int64_t first, std::int64_t last, std::int64_t pages) {
    const std::int64_t perPage = RectanglesPerPage(doc);
    for (std::int64_t page = first / perPage + 1; page <= last / perPage + 1; ++page) {
        Rect here{};
        Rect there{};
        const bool hasHere = doc->hooks.pageMarginsProc(doc, page, &here, 0);
        const bool hasThere = doc->hooks.pageMarginsProc(doc, page + pages, &there, 0);
        if (hasHere != hasThere || !(here == there)) return false;
    }
    return true;
}

void MoveLines(TextBlock* block, const PageMove& move, int direction) {
    const std::int64_t dh = direction * move.dh;
    const std::int64_t dv = direction * move.dv;
    const std::int64_t containers = direction * move.containers;
    OffsetRect(&block->bounds, dh, dv);
    OffsetRect(&block->endLine.rect, dh, dv);
    block->endLine.container += containers;
    if (!block->lines) return;
    const std::int64_t count = GetRecordCount(block->lines);
    MemoryLock lock(block->lines);
    LineRecord* lines = lock.As<LineRecord>();
    for (std::int64_t i = 0; i < count; ++i) {
        OffsetRect(&lines[i].rect, dh, dv);
        lines[i].container += containers;
    }
}

}  // namespace

bool ShiftByWholePages(Document* doc, TextBlock* blocks, std::int64_t count, std::int64_t index,
                       EditResult* result) {
    TextBlock& block = blocks[index];
    if (doc->pageBreakDepth > 0 || PreviewLayoutRunning(doc) || HasExclusions(doc)) return false;
    if (!(doc->docInfo.flags & kPagesRepeatDown) || (doc->docInfo.flags & kPagesRepeatRight)) return false;
    if ((block.flags & kFollowOnlyMask) != kFollowOnly || !block.placedAfterKnown || !block.lines)
        return false;
    const LineRecord* before = EndBefore(blocks, index);
    PageMove move;
    if (!before || !MoveBetween(doc, block.placedAfter, *before, &move)) return false;
    if (!SameMargins(doc, block.placedAfter.container, block.endLine.container, move.pages)) return false;
    if (!LookAheadStillHolds(doc, blocks, count, index)) return false;
    const LineRecord oldEnd = block.endLine;
    const LineRecord oldPlacedAfter = block.placedAfter;
    const std::int64_t oldTop = block.bounds.top;
    MoveLines(&block, move, 1);
    block.placedAfter = *before;
    // A page table read from the lines as they stood is stale now.
    NoteBlockLinesChange(doc, block);
    if (RunPageBreakProc(doc, &block, result, block.begin, block.end, kPageBreakModeShifted) ==
        kPageBreakShiftRefused) {
        MoveLines(&block, move, -1);
        block.placedAfter = oldPlacedAfter;
        return false;
    }
    block.flags &= static_cast<std::uint16_t>(~(kBlockPaginate | kBlockAfterMove));
    ReportLinesChanged(doc, std::min(oldTop, block.bounds.top), kLinesChangedToEnd);
    if (result) {
        result->firstChanged = std::min(result->firstChanged, block.begin);
        result->lastChanged = std::max(result->lastChanged, block.end);
    }
    FollowBlockMove(doc, blocks, count, index, oldEnd);
    return true;
}

}  // namespace TextEngine::detail
