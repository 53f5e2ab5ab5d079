/*
 * Works out where a document's pages lie and paints or decorates them around the text. The page
 * area holds its bounds as record 0 and the page rectangles after it; a container number runs
 * through those rectangles and, when pages repeat, on through further cycles of them. Rectangles
 * stay in document coordinates until they are scaled and moved by the drawing origin, and then go
 * to the document's hooks. The entry points at the end swap in the caller's port and areas, draw
 * the decorations and the text, and put the document's own state back on exit.
 */
#include "engine/draw/TEDraw.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/shape/TERect.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <vector>

namespace TextEngine {
namespace {

// No walk over pages goes further than this, whatever the areas say.
constexpr std::int64_t kMaxPagesWalked = 100000;
// The call number of the last call of the page procedures.
constexpr std::int64_t kLastPageCall = -1;

// Record 0 is the bounds, not a page, so an area of four records has three pages. A null or empty
// area gives 0, which callers test before they divide by the count.
std::int64_t PageRectCount(const Document* doc) {
    return doc->pageArea ? std::max<std::int64_t>(GetRecordCount(doc->pageArea) - 1, 0) : 0;
}

bool PagesRepeat(const Document* doc) {
    return (doc->docInfo.flags & (kPagesRepeatDown | kPagesRepeatRight)) != 0;
}

// A missing or empty page area gives the zero rectangle.
Rect PageAreaBounds(const Document* doc) {
    Rect bounds{};
    if (doc->pageArea && GetRecordCount(doc->pageArea) > 0) GetRecord(doc->pageArea, 0, &bounds);
    return bounds;
}

// The repeat offset of page (cycle) index.
Point RepeatOffset(const Document* doc, std::int64_t cycle) {
    const Rect bounds = PageAreaBounds(doc);
    Point repeat{};
    // The step is the height of the whole page area plus the gap: with a height of 700 and a gap
    // of 20, cycle 2 lies 1440 lower. With both repeat flags set, each cycle moves down and right
    // at once.
    if (doc->docInfo.flags & kPagesRepeatDown)
        repeat.v = cycle * (bounds.bottom - bounds.top + doc->docInfo.verticalGap);
    if (doc->docInfo.flags & kPagesRepeatRight)
        repeat.h = cycle * (bounds.right - bounds.left + doc->docInfo.horizontalGap);
    return repeat;
}

// Scaling comes first because the origin is added in port units, which must not be scaled again. A
// null origin leaves the rectangle unmoved.
Rect ToPortRect(const Document* doc, const Point* origin, Rect rect) {
    ScaleDrawRect(doc, &rect);
    if (origin) OffsetRect(&rect, origin->h, origin->v);
    return rect;
}

// One area of a container (port coordinates) painted in the page colour through eraseProc:
// prepare, paint, finish, the first and the last sharing a state word.
void PaintArea(Document* doc, const Point* origin, std::int64_t container, const Rect& portRect) {
    if (IsEmptyRect(&portRect)) return;
    std::int64_t state = 0;
    // The hook counts pages from 1, containers count from 0.
    const std::int64_t page = container + 1;
    const Point pageOrigin = ContainerPageOrigin(doc, container, origin);
    doc->hooks.eraseProc(doc, page, &portRect, &doc->port, &pageOrigin, kEraseBegin, &state);
    doc->hooks.eraseProc(doc, page, &portRect, &doc->port, &pageOrigin, kErasePaintArea, nullptr);
    doc->hooks.eraseProc(doc, page, &portRect, &doc->port, &pageOrigin, kEraseEnd, &state);
}

// Part of a container between top and bottom (document coordinates).
void PaintContainerPart(Document* doc, const Point* origin, std::int64_t container, std::int64_t top,
                        std::int64_t bottom) {
    Rect rect{};
    if (!ContainerRect(doc, container, &rect)) return;
    // The part is cut to the container, so a top or bottom outside it cannot paint past its edges.
    rect.top = std::max(rect.top, top);
    rect.bottom = std::min(rect.bottom, bottom);
    if (rect.top >= rect.bottom) return;
    PaintArea(doc, origin, container, ToPortRect(doc, origin, rect));
}

// Looks only downwards and to the right: a rectangle above or left of the clip is not beyond it,
// so a walk goes on to later pages. Touching counts as beyond, such as a top of 100 against a clip
// bottom of 100.
bool BeyondBounds(const Rect& rect, const Rect& clip) {
    return rect.top >= clip.bottom || rect.left >= clip.right;
}

// Paints whole containers from first on that meet the clip, until one lies beyond it (or the
// page area ends when pages do not repeat).
void PaintContainersFrom(Document* doc, const Point* origin, std::int64_t first, const Rect* clip) {
    const std::int64_t n = PageRectCount(doc);
    if (n < 1) return;
    // Repeating pages have no end of their own, so the walk is bounded by a number of steps from
    // its start.
    const std::int64_t limit = PagesRepeat(doc) ? first + kMaxPagesWalked : n;
    for (std::int64_t c = std::max<std::int64_t>(first, 0); c < limit; ++c) {
        Rect rect{};
        if (!ContainerRect(doc, c, &rect)) return;
        const Rect port = ToPortRect(doc, origin, rect);
        // Without repetition a container beyond the clip is only skipped and the later ones are
        // still tested, since the loop ends at n anyway.
        if (clip && BeyondBounds(port, *clip) && PagesRepeat(doc)) return;
        if (!clip || SectRect(&port, clip, nullptr)) PaintArea(doc, origin, c, port);
    }
}

// Only the references change places; no shape is copied or disposed of, so the caller must keep
// the saved one to put it back.
void SwapArea(MemoryRef* field, Shape replacement, Shape* saved) {
    *saved = *field;
    *field = replacement;
}

// The whole text must be laid out again (the page area changed).
void InvalidateAllLines(Document* doc) {
    if (!doc->blocks) return;
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    const std::int64_t count = GetRecordCount(doc->blocks);
    // The blocks are only marked here; no line is laid out by this function.
    for (std::int64_t i = 0; i < count; ++i) blocks[i].flags |= kBlockNeedsLayout;
    NoteLayoutChange(doc);
    InvalidateDocumentCache(doc);
}

// The first page (index) that meets the clip (document coordinates) of repeating pages.
std::int64_t FirstPageIndexIn(const Document* doc, const Rect& clipInDocument) {
    // Divides the clip's distance from the page area by the repeat step: with bounds from 0 to 700
    // and a gap of 20, a clip top of 1500 gives 1500 / 720 = 2. The step is held to at least 1 so
    // that empty bounds without a gap cannot divide by zero. Downward repetition decides when both
    // flags are set, and a clip before the first page gives 0.
    const Rect bounds = PageAreaBounds(doc);
    std::int64_t index = 0;
    if (doc->docInfo.flags & kPagesRepeatDown) {
        const std::int64_t step =
            std::max<std::int64_t>(bounds.bottom - bounds.top + doc->docInfo.verticalGap, 1);
        index = (clipInDocument.top - bounds.top) / step;
    } else if (doc->docInfo.flags & kPagesRepeatRight) {
        const std::int64_t step =
            std::max<std::int64_t>(bounds.right - bounds.left + doc->docInfo.horizontalGap, 1);
        index = (clipInDocument.left - bounds.left) / step;
    }
    return std::max<std::int64_t>(index, 0);
}

// A null shape or one without records gives the zero rectangle.
Rect ShapeBounds(Shape shape) {
    Rect bounds{};
    if (shape && GetRecordCount(shape) > 0) GetShapeBounds(shape, &bounds);
    return bounds;
}

// The amount added to a document position to reach the port. With a port origin of 50 and a visual
// origin of 200, v is -150, so unscaled document row 200 lands on port row 50.
Point DrawingOrigin(const Document* doc) {
    return Point{doc->port.originV - doc->visualOrigin.v, doc->port.originH - doc->visualOrigin.h};
}

void CallPageProcs(Document* doc, const Point& origin, const Rect& clipBounds, std::int64_t mode,
                   drawPageProcType pageProc) {
    const std::int64_t n = PageRectCount(doc);
    std::vector<Rect> rects(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) GetRecord(doc->pageArea, i + 1, &rects[static_cast<std::size_t>(i)]);
    // The procedures are not handed kDrawPreferred; they get kDrawLineByLine in its place.
    const std::int64_t passedMode = mode == kDrawPreferred ? kDrawLineByLine : mode;
    drawPageProcType proc = pageProc ? pageProc : doc->hooks.drawPageProc;
    // This call passes page number 0, while the walk below numbers its pages from 1.
    if (!PagesRepeat(doc) || n < 1) {
        // The single call: call number 0 for a given procedure, -1 (the last) for drawPageProc.
        proc(doc, rects.data(), n, 0, &origin, passedMode, pageProc ? 0 : kLastPageCall);
        return;
    }
    Rect clipInDocument = clipBounds;
    OffsetRect(&clipInDocument, -origin.h, -origin.v);
    const Rect bounds = PageAreaBounds(doc);
    // The rectangles stay those of the first cycle on each call; the page origin carries the
    // repeat. The first page beyond the clip still gets a call, marked as the last, so that the
    // procedure learns of the end. If the clip meets page indexes 2 and 3, the calls are page 3
    // with number 0, page 4 with 1 and page 5 with -1.
    for (std::int64_t page = FirstPageIndexIn(doc, clipInDocument), walked = 0; walked < kMaxPagesWalked;
         ++page, ++walked) {
        const Point repeat = RepeatOffset(doc, page);
        const Point pageOrigin{origin.v + repeat.v, origin.h + repeat.h};
        Rect pageRect = bounds;
        OffsetRect(&pageRect, repeat.h, repeat.v);
        const bool beyond = BeyondBounds(ToPortRect(doc, &origin, pageRect), clipBounds);
        proc(doc, rects.data(), n, page + 1, &pageOrigin, passedMode, beyond ? kLastPageCall : walked);
        if (beyond) break;
    }
}

}  // namespace

Point ContainerPageOrigin(const Document* doc, std::int64_t container, const Point* origin) {
    Point result = origin ? *origin : Point{};
    const std::int64_t n = PageRectCount(doc);
    if (n < 1 || container < 0 || !PagesRepeat(doc)) return result;
    // Whole cycles only: with two rectangles, container 5 belongs to cycle 2. The place within the
    // cycle is already in the rectangle itself.
    const Point repeat = RepeatOffset(doc, container / n);
    result.v += repeat.v;
    result.h += repeat.h;
    return result;
}

bool ContainerRect(const Document* doc, std::int64_t container, Rect* out) {
    const std::int64_t n = PageRectCount(doc);
    if (n < 1 || !out) return false;
    // Without repetition a number past the end is held to the last rectangle: of three, container
    // 7 gives index 2. With repetition the same container is index 1 of cycle 2. A negative number
    // gives the first rectangle, unmoved.
    std::int64_t inCycle = std::clamp<std::int64_t>(container, 0, n - 1);
    Point repeat{};
    if (PagesRepeat(doc) && container >= 0) {
        inCycle = container % n;
        repeat = RepeatOffset(doc, container / n);
    }
    GetRecord(doc->pageArea, 1 + inCycle, out);
    OffsetRect(out, repeat.h, repeat.v);
    return true;
}

bool ContainersShareLeftAndRight(const Document* doc) {
    // Repeating downwards keeps left and right as they are, so only a second rectangle or a repeat
    // to the right can make them differ.
    return PageRectCount(doc) <= 1 && !(doc->docInfo.flags & kPagesRepeatRight);
}

// Paints the space between two lines: from container 1 to container 3 that is the rest of 1 below
// the first line, all of 2, and 3 down to the second line's top. Within one container it is the
// gap between the lines. The first record is then overwritten with the second, so the next call
// goes on from there.
void PaintPagesBetween(Document* doc, const Point* origin, LineRecord* from, const LineRecord* to) {
    if (!doc || !from || !to) return;
    const std::int64_t first = from->container;
    const std::int64_t last = std::max(to->container, first);
    for (std::int64_t c = first; c <= last && c - first < kMaxPagesWalked; ++c) {
        Rect rect{};
        if (!ContainerRect(doc, c, &rect)) break;
        const std::int64_t top = c == first ? from->rect.bottom : rect.top;
        const std::int64_t bottom = c == to->container ? to->rect.top : rect.bottom;
        PaintContainerPart(doc, origin, c, top, bottom);
    }
    *from = *to;
}

void PaintOutsideText(Document* doc, const Point* origin, const TextBlock* block, const LineRecord* line,
                      bool atEnd) {
    if (!doc || !line) return;
    Rect container{};
    if (!ContainerRect(doc, line->container, &container)) return;
    if (!atEnd) {
        Rect above{container.top, container.left, line->rect.top, container.right};
        if (above.top >= above.bottom) return;
        PaintArea(doc, origin, line->container, ToPortRect(doc, origin, above));
        // Kept in port coordinates. When there is nothing to paint, the function returns earlier
        // and the former value stays.
        doc->paintedAbove = ToPortRect(doc, origin, above);
        return;
    }
    std::int64_t bottom = line->rect.bottom;
    if (block) {
        std::int64_t groupTop = 0;
        // Preset to the line's own bottom, because GetLineGroupExtent leaves its outputs untouched
        // when it finds no line.
        std::int64_t groupBottom = bottom;
        GetLineGroupExtent(doc, block, line->offset, &groupTop, &groupBottom);
        bottom = std::max(bottom, groupBottom);
    }
    Rect below{bottom, container.left, container.bottom, container.right};
    if (below.top >= below.bottom) return;
    PaintArea(doc, origin, line->container, ToPortRect(doc, origin, below));
    doc->paintedBelow = ToPortRect(doc, origin, below);
}

void PaintContainerBelow(Document* doc, const Point* origin, const LineRecord* line) {
    if (!doc || !line) return;
    Rect container{};
    if (!ContainerRect(doc, line->container, &container)) return;
    // Starts at this line's own bottom, without looking at its group, and leaves paintedBelow as
    // it was.
    PaintContainerPart(doc, origin, line->container, line->rect.bottom, container.bottom);
}

void PaintAllPages(Document* doc, const Point* origin, const Rect* clipBounds) {
    if (!doc) return;
    std::int64_t first = 0;
    if (clipBounds && PagesRepeat(doc) && origin) {
        Rect clipInDocument = *clipBounds;
        OffsetRect(&clipInDocument, -origin->h, -origin->v);
        // The index found counts cycles, whereas the painting counts containers: cycle 4 of a
        // two-page area starts at container 8.
        first = FirstPageIndexIn(doc, clipInDocument) * std::max<std::int64_t>(PageRectCount(doc), 1);
    }
    PaintContainersFrom(doc, origin, first, clipBounds);
}

void PaintPagesAfter(Document* doc, const Point* origin, const LineRecord* line, const Rect* clipBounds) {
    // Begins with the container after the line's; the remainder of the line's own container is not
    // painted here.
    if (!doc || !line) return;
    PaintContainersFrom(doc, origin, line->container + 1, clipBounds);
}

void GetLineGroupExtent(Document* doc, const TextBlock* block, std::int64_t offsetInBlock,
                        std::int64_t* outTop, std::int64_t* outBottom) {
    (void)doc;
    if (!block || !block->lines) return;
    MemoryLock lock(block->lines);
    const LineRecord* lines = lock.As<LineRecord>();
    const std::int64_t count = GetRecordCount(block->lines);
    std::int64_t at = -1;
    // Keeps the last record that starts at or before the offset: with starts at 0, 40 and 80,
    // offset 50 picks the second. If none does, the outputs stay as the caller set them.
    for (std::int64_t k = 0; k < count && lines[k].flags != kLineEndRecord; ++k)
        if (lines[k].offset <= offsetInBlock) at = k;
    if (at < 0) return;
    const std::int64_t container = lines[at].container;
    std::int64_t top = lines[at].rect.top;
    std::int64_t bottom = lines[at].rect.bottom;
    // Walks both ways from that record while the container stays the same, so the extent covers
    // all the block's lines in this container, not just one.
    for (std::int64_t k = at; k >= 0 && lines[k].container == container; --k)
        top = std::min(top, lines[k].rect.top);
    for (std::int64_t k = at;
         k < count && lines[k].flags != kLineEndRecord && lines[k].container == container; ++k)
        bottom = std::max(bottom, lines[k].rect.bottom);
    if (outTop) *outTop = top;
    if (outBottom) *outBottom = bottom;
}

std::int64_t FirstVisiblePage(Document* doc) {
    // Pages are numbered from 1 here, and pages that do not repeat always give 1.
    if (!doc || !PagesRepeat(doc)) return 1;
    Rect clip = ShapeBounds(doc->visibleArea);
    const Point origin = DrawingOrigin(doc);
    OffsetRect(&clip, -origin.h, -origin.v);
    return FirstPageIndexIn(doc, clip) + 1;
}

void DrawPageDecorations(Document* doc, PortRecord* state, const Point* offset, Shape clip, std::int64_t mode,
                         drawPageProcType pageProc) {
    if (!doc || mode == kDrawLayoutOnly || !(doc->attributes2 & kAttr2ExternalDrawing)) return;
    const PortRecord savedPort = doc->port;
    const Point savedOrigin = doc->visualOrigin;
    const MemoryRef savedVisible = doc->visibleArea;
    // Puts the state back on both ways out below. It refers to savedPort instead of copying it, so
    // savedPort must be declared before it and outlive it.
    struct Restore {
        Document* doc;
        const PortRecord& port;
        Point origin;
        MemoryRef visible;
        ~Restore() {
            doc->port = port;
            doc->visualOrigin = origin;
            doc->visibleArea = visible;
            doc->attributes2 &= ~kAttr2PageDecorations;
        }
    } restore{doc, savedPort, savedOrigin, savedVisible};
    if (state) doc->port = *state;
    if (clip) doc->visibleArea = clip;
    if (offset) {
        // Taking the offset from the visual origin moves the drawing the other way: an offset of
        // 10 raises the drawing origin by 10.
        doc->visualOrigin.v -= offset->v;
        doc->visualOrigin.h -= offset->h;
    }
    const Point origin = DrawingOrigin(doc);
    const Rect clipBounds = ShapeBounds(doc->visibleArea);
    // Must follow the changes above, as the result depends on the visible area and origin now in
    // force.
    doc->firstVisiblePage = FirstVisiblePage(doc);
    // Declared after the restoring object and therefore destroyed first, so the bracket ends while
    // the port and areas of this drawing are still in place.
    const detail::DrawingBracketScope bracket(doc);
    // In this mode the engine paints the pages itself and no page procedure is called, not even a
    // given one.
    if (mode == kDrawPagesOnly) {
        PaintAllPages(doc, &origin, &clipBounds);
        return;
    }
    CallPageProcs(doc, origin, clipBounds, mode, pageProc);
}

void DrawPages(Document* doc, PortRecord* state, const Point* offset, Shape clip, std::int64_t mode) {
    DrawPageDecorations(doc, state, offset, clip, mode, nullptr);
}

std::int64_t DrawDocumentRange(MemoryRef document, OffsetRange range, PortRecord* state, Shape pageArea,
                               Shape visibleArea, const Point* offset, std::int64_t mode) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // The text call below is still made in this case, so the caller gets its result though nothing
    // is drawn.
    if (!(doc->attributes2 & kAttr2ExternalDrawing)) mode = kDrawLayoutOnly;
    Shape savedPage = doc->pageArea;
    Shape savedVisible = doc->visibleArea;
    struct Restore {
        Document* doc;
        Shape page;
        Shape visible;
        // Tells the destructor that the lines were laid out for the caller's area and must be
        // invalidated once more when the document's own area returns.
        bool pageReplaced;
        ~Restore() {
            doc->visibleArea = visible;
            if (pageReplaced) {
                doc->pageArea = page;
                InvalidateAllLines(doc);
            }
        }
    } restore{doc, savedPage, savedVisible, pageArea != nullptr};
    if (pageArea) {
        SwapArea(&doc->pageArea, pageArea, &savedPage);
        InvalidateAllLines(doc);
    }
    if (visibleArea) SwapArea(&doc->visibleArea, visibleArea, &savedVisible);
    // With a decoration procedure there are two passes: drawPageProc before the text, and the
    // decoration procedure after it. Without one, this pass is skipped and the call after the
    // text, given null, falls back to drawPageProc, which then runs over the finished text.
    if (doc->hooks.pageDecorationProc) DrawPageDecorations(doc, state, offset, nullptr, mode, nullptr);
    const std::int64_t result = DrawText(doc, state, range.start, range.end, nullptr, offset, mode, true);
    DrawPageDecorations(doc, state, offset, nullptr, mode, doc->hooks.pageDecorationProc);
    return result;
}

std::int64_t DrawDocument(MemoryRef document, PortRecord* state, Shape pageArea, Shape visibleArea,
                          const Point* offset, std::int64_t mode) {
    // An end of -1 stands for the end of the text.
    return DrawDocumentRange(document, OffsetRange{0, -1}, state, pageArea, visibleArea, offset, mode);
}

std::int64_t DrawLineRange(MemoryRef document, std::int64_t firstLine, std::int64_t lastLine,
                           PortRecord* state, Shape pageArea, Shape visibleArea, const Point* offset,
                           std::int64_t mode) {
    if (!document) return 0;
    OffsetRange range{-1, -1};
    {
        MemoryLock lock(document);
        Document* doc = lock.As<Document>();
        // Line numbers mean something only on current line records. They are counted before the
        // caller's page area is put in place, so they refer to the layout for the document's own
        // area.
        LayoutText(doc);
        MemoryLock blocksLock(doc->blocks);
        const TextBlock* blocks = blocksLock.As<TextBlock>();
        std::int64_t line = -1;
        for (std::int64_t b = 0; b < GetRecordCount(doc->blocks) && range.end < 0; ++b) {
            if (!blocks[b].lines) continue;
            MemoryLock linesLock(blocks[b].lines);
            const LineRecord* lines = linesLock.As<LineRecord>();
            const std::int64_t count = GetRecordCount(blocks[b].lines);
            for (std::int64_t k = 0; k < count && lines[k].flags != kLineEndRecord; ++k) {
                // A line may have several segment records, for instance around tabs; only its
                // first one advances the count, which starts at 0 and runs on through the blocks.
                if (!(lines[k].flags & kLineFirstSegment)) continue;
                ++line;
                if (line == firstLine) range.start = blocks[b].begin + lines[k].offset;
                if (line == lastLine + 1) {
                    range.end = blocks[b].begin + lines[k].offset;
                    break;
                }
            }
        }
        // The first line was not found, so nothing is drawn and the text length is returned.
        if (range.start < 0) return doc->textLength;
    }
    return DrawDocumentRange(document, range, state, pageArea, visibleArea, offset, mode);
}

}  // namespace TextEngine
