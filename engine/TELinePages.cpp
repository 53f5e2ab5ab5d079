// Page rectangles for the line computation: which rectangle a line goes in, the insets the
// pageMarginsProc gives each page, where the next line starts, and the default lineEndProc that
// accepts a line or moves it on to the next rectangle.

#include "engine/TELineLayout.h"

#include "engine/TEDocument.h"
#include "engine/TEGlobals.h"
#include "engine/TELineState.h"
#include "engine/TEPositions.h"
#include "engine/TERecords.h"
#include "engine/TERect.h"
#include "engine/TETextBlock.h"
#include "engine/detail/TELayoutSteps.h"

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
    if (state->fitRule == kFitSkipChecks || !state->line || state->segmentCount <= 0) return 1;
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
    const bool tookChars = state->lineEnd > state->lineStart;
    if (!misfit && tookChars && LineFits(doc, state)) return 1;
    // A line taller than its rectangle stays at the top of it: it has a page of its own.
    if (!misfit && atTop) return 1;

    const std::int64_t next = FollowingRect(state, state->rectIndex);
    if (next == state->rectIndex) return 1;
    const Rect oldRect = state->pageRect;
    ApplyPageInsets(doc, state, next);
    state->nextTop = state->pageRect.top;
    const bool sameWidth = state->pageRect.right - state->pageRect.left == oldRect.right - oldRect.left;
    const bool tallEnough =
        state->pageRect.top + (state->lineRect.bottom - state->lineRect.top) <= state->bottomLimit;
    if (sameWidth && tallEnough) {
        MoveLineToRect(state, state->pageRect.left - oldRect.left);
        return 1;
    }
    return 0;
}

void PlaceEmptyLine(Document* doc, LayoutState* state, LineRecord* line) {
    if (!line) return;
    // Without an exclusion area the line's own stretch of the rectangle is its free interval
    // (from either side); only the bottom limit can move it on.
    const std::int64_t height = line->rect.bottom - line->rect.top;
    const bool atTop = line->rect.top <= state->pageRect.top;
    if (line->rect.bottom <= state->bottomLimit || (doc->docInfo.flags & kAcceptMisfits) || atTop) return;
    const std::int64_t next = FollowingRect(state, state->rectIndex);
    if (next == state->rectIndex) return;
    const std::int64_t oldLeft = state->pageRect.left;
    ApplyPageInsets(doc, state, next);
    detail::MoveLine(line, 1, state->pageRect.left - oldLeft, state->pageRect.top - line->rect.top, state->rectIndex);
    line->rect.bottom = line->rect.top + height;
}

}  // namespace TextEngine
