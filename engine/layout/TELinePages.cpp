// Page rectangles for the line computation: which rectangle a line goes in, the insets the
// pageMarginsProc gives each page, where the next line starts, and the default lineEndProc that
// accepts a line (its right-to-left runs put in display order), builds it again or moves it on:
// below the exclusions that left it no room, or to the next rectangle.

#include "engine/layout/TELineLayout.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/layout/TELineState.h"
#include "engine/layout/detail/TEFreeIntervals.h"
#include "engine/layout/detail/TELayoutSteps.h"
#include "engine/select/TEPositions.h"
#include "engine/shape/TERect.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>

namespace TextEngine {
namespace {

constexpr std::uint16_t kPageBreakBeforeFlag = 0x0004;

std::int64_t PageRectCount(const LayoutState* state) {
    return state->pageArea ? std::max<std::int64_t>(GetRecordCount(state->pageArea) - 1, 0) : 0;
}

// Rectangle index of the page area (repeated page after page when pages repeat) and the offset
// of its repeat.
Rect CycleRect(Document* doc, const LayoutState* state, std::int64_t index, Point* repeat) {
    const std::int64_t n = PageRectCount(state);
    const std::int64_t inCycle = std::clamp<std::int64_t>(RepeatedPageIndex(doc, index, repeat), 0, n - 1);
    if (!state->pagesRepeat) *repeat = Point{};
    Rect rect;
    GetRecord(state->pageArea, 1 + inCycle, &rect);
    return rect;
}

bool FirstOfPage(const LayoutState* state, std::int64_t index) {
    return state->rectsPerPage > 0 ? index % state->rectsPerPage == 0 : index == 0;
}

std::int64_t PageNumber(const LayoutState* state, std::int64_t index) {
    return state->rectsPerPage > 0 ? index / state->rectsPerPage + 1 : 1;
}

void TellPage(Document* doc, LayoutState* state, std::int64_t index) {
    const std::int64_t page = PageNumber(state, index);
    if (page == state->lastPageTold) return;
    state->insets = Rect{};
    doc->hooks.pageMarginsProc(doc, page, &state->insets, 0);
    state->lastPageTold = page;
}

std::int64_t InsetWidth(const Rect& rect, const Rect& insets) {
    return (rect.right - insets.right) - (rect.left + insets.left);
}

// The rectangle a line of the state goes in after moving on from it.
std::int64_t FollowingRect(const LayoutState* state, std::int64_t index) {
    if (!state->pagesRepeat && index >= state->lastRectIndex) return state->lastRectIndex;
    return index + 1;
}

bool LineFits(const Document* doc, const LayoutState* state) {
    return state->lineRect.bottom <= state->bottomLimit || (doc->docInfo.flags & kAcceptMisfits);
}

// Moves the built line to the top of the current rectangle without building it again.
void MoveLineToRect(LayoutState* state, std::int64_t dh) {
    const std::int64_t dv = state->pageRect.top - state->lineRect.top;
    detail::MoveLine(state->line, state->segmentCount, dh, dv, state->rectIndex);
    OffsetRect(&state->lineRect, dh, dv);
    detail::DropSpaceBefore(state, state->line, state->segmentCount, &state->lineRect);
}

std::int64_t LineStartOffset(const LayoutState* state) {
    return state->block->begin + state->lineStart;
}

// Right-to-left runs of segments in display order, and in a right-to-left paragraph the runs
// mirrored within the line (each free interval's part within its interval).
void ReorderLine(LayoutState* state) {
    LineRecord* line = state->line;
    const std::int64_t count = state->segmentCount;
    const std::int64_t direction = state->paragraphDirection;
    const auto reorder = [direction](LineRecord* first, std::int64_t n, const LineSpan& area) {
        ReverseRightToLeftSegments(first, n, n);
        MirrorLineRuns(area, first, direction, n, n);
    };
    if (state->intervalCount <= 1) {
        reorder(line, count, LineSpan{state->lineRect.left, state->lineRect.right});
        return;
    }
    for (std::int64_t k = 0; k < state->intervalCount; ++k) {
        const FreeInterval interval = detail::IntervalAt(state, k);
        if (interval.segmentCount <= 0 || interval.firstSegment + interval.segmentCount > count) continue;
        reorder(line + interval.firstSegment, interval.segmentCount, LineSpan{interval.left, interval.right});
    }
}

bool HasRightToLeftSegment(const LineRecord* line, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (line[i].flags & kLineRightToLeft) return true;
    }
    return false;
}

// The line stands: right-to-left text of a line just built goes in display order (once; a line
// placed again keeps its order).
std::int64_t AcceptLine(LayoutState* state) {
    if (!state->lineJustBuilt) return 1;
    state->lineJustBuilt = false;
    if (state->paragraph != state->directionParagraph || !state->paragraph) {
        state->directionParagraph = state->paragraph;
        state->paragraphDirection = ParagraphDirection(state->paragraph);
    }
    if (state->paragraphDirection < 0 || HasRightToLeftSegment(state->line, state->segmentCount))
        ReorderLine(state);
    return 1;
}

// Whether the line meets an exclusion rectangle below the band its free intervals were taken for
// (it came out taller than expected); then the next build takes its full height.
bool MeetsExclusionBelowFit(const Document* doc, LayoutState* state) {
    const std::int64_t top = state->lineRect.top;
    const std::int64_t height = state->lineRect.bottom - top;
    if (height <= state->fittedHeight) return false;
    std::int64_t lefts[1] = {state->lineRect.left};
    std::int64_t rights[1] = {state->lineRect.right};
    bool meets = false;
    if (state->intervalCount > 1) {
        for (std::int64_t k = 0; k < state->intervalCount && !meets; ++k) {
            const FreeInterval interval = detail::IntervalAt(state, k);
            if (interval.segmentCount <= 0) continue;
            lefts[0] = interval.left;
            rights[0] = interval.right;
            meets = detail::BandMeetsExclusions(doc, top + state->fittedHeight, top + height, lefts, rights,
                                                1, LineStartOffset(state));
        }
    } else {
        meets = detail::BandMeetsExclusions(doc, top + state->fittedHeight, top + height, lefts, rights, 1,
                                            LineStartOffset(state));
    }
    if (meets) state->intervalHeight = height;
    return meets;
}

// Whether the line, moved unchanged into a new rectangle, meets an exclusion rectangle there.
bool MovedLineMeetsExclusion(const Document* doc, const LayoutState* state) {
    const std::int64_t lefts[1] = {state->lineRect.left};
    const std::int64_t rights[1] = {state->lineRect.right};
    return detail::BandMeetsExclusions(doc, state->lineRect.top, state->lineRect.bottom, lefts, rights, 1,
                                       LineStartOffset(state));
}

// A line the free intervals left no room moves down below the exclusions it met, within its
// rectangle: in a wrapping page area, and wherever there is no further rectangle to go to.
bool MoveBelowExclusions(LayoutState* state) {
    const bool nowhereFurther = FollowingRect(state, state->rectIndex) == state->rectIndex;
    if (!state->areaWraps && !nowhereFurther) return false;
    const std::int64_t below = state->exclusionBottom;
    if (below <= state->lineRect.top || below >= state->bottomLimit) return false;
    state->nextTop = below;
    state->intervalHeight = 0;
    return true;
}

// An empty line takes the first free interval at least the minimum line width wide, from the
// left, or from the right in a right-aligned paragraph.
void FitEmptyLine(Document* doc, LayoutState* state, LineRecord* line) {
    constexpr std::int16_t kAlignRight = 2;
    const detail::IntervalFit fit =
        detail::FindFreeIntervals(doc, state, line->rect, state->block->begin + line->offset);
    if (!fit.met || fit.count == 0) return;
    const bool fromRight = state->paragraph && state->paragraph->alignment == kAlignRight;
    const FreeInterval chosen = detail::IntervalAt(state, fromRight ? fit.count - 1 : 0);
    line->rect.left = chosen.left;
    line->rect.right = chosen.right;
    SetRecordCount(state->freeIntervals, 0);
}

bool InsideFreeRange(const LayoutState* state) {
    return state->lineRect.left >= state->pageRect.left && state->lineRect.right <= state->pageRect.right;
}

}  // namespace

bool ApplyPageInsets(Document* doc, LayoutState* state, std::int64_t index) {
    const std::int64_t n = PageRectCount(state);
    if (n == 0) {
        // No page rectangle: lines run unbounded from the origin.
        state->rectIndex = 0;
        state->pageRect = Rect{0, 0, kUnlimitedWidth, kUnlimitedWidth};
        state->bottomLimit = kUnlimitedWidth;
        return false;
    }
    index = std::max<std::int64_t>(index, 0);
    if (!state->pagesRepeat) index = std::min(index, state->lastRectIndex);
    const std::int64_t minimum = detail::MinimumLineWidth(doc);
    Point repeat;
    Rect rect = CycleRect(doc, state, index, &repeat);
    TellPage(doc, state, index);
    // Narrow rectangles are passed over, at most one cycle of them.
    for (std::int64_t tries = 0; tries < n && InsetWidth(rect, state->insets) < minimum; ++tries) {
        const std::int64_t next = FollowingRect(state, index);
        if (next == index) break;
        index = next;
        rect = CycleRect(doc, state, index, &repeat);
        TellPage(doc, state, index);
    }
    state->rectIndex = index;
    state->pageRect = Rect{rect.top + repeat.v + (FirstOfPage(state, index) ? state->insets.top : 0),
                           rect.left + repeat.h + state->insets.left, rect.bottom + repeat.v,
                           rect.right + repeat.h - state->insets.right};
    state->bottomLimit = rect.bottom + repeat.v - state->insets.bottom;
    if (!state->pagesRepeat && index == state->lastRectIndex) state->bottomLimit = kUnlimitedWidth;
    return true;
}

bool PageBreakBefore(const Document* doc, const LayoutState* state, bool startsParagraph,
                     const ParagraphRecord* paragraph) {
    const bool breakChars = (doc->docInfo.flags & (kPagesRepeatDown | kBreakAtBreakChars)) &&
                            (state->previousLineFlags & (kLineEndsAtBreak4000 | kLineEndsAtBreak8000));
    if (breakChars) return true;
    const bool textStart = state->block && state->block->begin + state->lineStart == 0;
    return startsParagraph && paragraph && (paragraph->paragraphFlags & kPageBreakBeforeFlag) && !textStart;
}

void NextPageRect(Document* doc, LayoutState* state, bool startsParagraph, const ParagraphRecord* paragraph) {
    if (!PageBreakBefore(doc, state, startsParagraph, paragraph)) {
        state->nextTop = state->previousLineRect.bottom;
        return;
    }
    std::int64_t index = FollowingRect(state, state->rectIndex);
    if (state->pagesRepeat && state->rectsPerPage > 0 && !(state->previousLineFlags & kLineEndsAtBreak4000)) {
        while (index % state->rectsPerPage != 0) ++index;
    }
    if (index == state->rectIndex) {
        state->nextTop = state->previousLineRect.bottom;  // nowhere further to go
        return;
    }
    ApplyPageInsets(doc, state, index);
    state->nextTop = state->pageRect.top;
}

std::int64_t DefaultLineEnd(Document* doc, LayoutState* state) {
    if (!state->line || state->segmentCount <= 0) return 1;
    if (state->fitRule == kFitSkipChecks) return AcceptLine(state);
    const std::int64_t start = state->block->begin + state->lineStart;
    bool misfit = false;
    if (doc->pendingBreak > 0 && doc->pendingBreak == start) {
        doc->pendingBreak = -1;
        detail::DropSpaceBefore(state, state->line, state->segmentCount, &state->lineRect);
        misfit = true;
    } else if (doc->pendingBreak > 0 && !LineFits(doc, state)) {
        detail::DropSpaceBefore(state, state->line, state->segmentCount, &state->lineRect);
    }
    const bool atTop = state->lineRect.top <= state->pageRect.top;
    const bool refused = state->intervalsRefused;
    const bool tookChars = state->lineEnd > state->lineStart && !refused;
    if (!misfit && tookChars && LineFits(doc, state)) {
        if (state->fitRule != kFitVerticalOnly) {
            // Outside the rectangle's free range: built again inside it, when it is wide enough.
            const std::int64_t range = state->pageRect.right - state->pageRect.left;
            if (state->lineJustBuilt && !InsideFreeRange(state) && range >= detail::MinimumLineWidth(doc))
                return 0;
            if (state->hasExclusions && state->lineJustBuilt && MeetsExclusionBelowFit(doc, state)) return 0;
        }
        return AcceptLine(state);
    }
    // A line taller than its rectangle stays at the top of it: it has a page of its own.
    if (!misfit && atTop && !refused) return AcceptLine(state);
    if (refused && MoveBelowExclusions(state)) return 0;

    const std::int64_t next = FollowingRect(state, state->rectIndex);
    if (next == state->rectIndex) return AcceptLine(state);
    const Rect oldRect = state->pageRect;
    ApplyPageInsets(doc, state, next);
    state->nextTop = state->pageRect.top;
    const bool sameWidth = state->pageRect.right - state->pageRect.left == oldRect.right - oldRect.left;
    const bool tallEnough =
        state->pageRect.top + (state->lineRect.bottom - state->lineRect.top) <= state->bottomLimit;
    if (sameWidth && tallEnough && !refused && state->intervalCount == 0) {
        MoveLineToRect(state, state->pageRect.left - oldRect.left);
        if (state->hasExclusions && state->lineJustBuilt) {
            // An exclusion anchored at the line goes with it.
            detail::MoveAnchoredExclusions(doc, state, LineStartOffset(state), state->lineRect.top);
            if (MovedLineMeetsExclusion(doc, state)) return 0;
        }
        return AcceptLine(state);
    }
    return 0;
}

void PlaceEmptyLine(Document* doc, LayoutState* state, LineRecord* line) {
    if (!line) return;
    // Without an exclusion area the line's own stretch of the rectangle is its free interval
    // (from either side); only the bottom limit can move it on.
    if (state->hasExclusions) FitEmptyLine(doc, state, line);
    const std::int64_t height = line->rect.bottom - line->rect.top;
    const bool atTop = line->rect.top <= state->pageRect.top;
    if (line->rect.bottom <= state->bottomLimit || (doc->docInfo.flags & kAcceptMisfits) || atTop) return;
    const std::int64_t next = FollowingRect(state, state->rectIndex);
    if (next == state->rectIndex) return;
    const std::int64_t oldLeft = state->pageRect.left;
    ApplyPageInsets(doc, state, next);
    detail::MoveLine(line, 1, state->pageRect.left - oldLeft, state->pageRect.top - line->rect.top,
                     state->rectIndex);
    line->rect.bottom = line->rect.top + height;
}

}  // namespace TextEngine
