#include "engine/draw/detail/TEDrawHooks.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEHooks.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TEPageTable.h"
#include "engine/port/TEPort.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/shape/detail/TEShapeIndex.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace TextEngine {
namespace {

// ---- Caret ----------------------------------------------------------------------------------

struct CaretPlace {
    Rect rect{};  // left, top, one unit wide, ascent + descent high (port coordinates)
    bool found = false;
};

// A stale point located again, kept for the layout it was located in: a paint after a key draws
// and hides the caret several times over the same lines. Each thread keeps its own.
class LocatedStalePoint {
public:
    SelectionPoint Located(Document* doc, const SelectionPoint& given) {
        if (mFor == LayoutKeyOf(doc) && mGiven == given) return mLocated;
        SelectionPoint located = given;
        LocateSelectionPoint(doc, &located);
        // Taken after the locating, which may lay out the block it meets.
        mFor = LayoutKeyOf(doc);
        mGiven = given;
        mLocated = located;
        return located;
    }

private:
    LayoutKey mFor;
    SelectionPoint mGiven{};
    SelectionPoint mLocated{};
};

CaretPlace LocateCaret(Document* doc, const SelectionPoint* given) {
    CaretPlace place;
    if (!given || !doc->blocks) return place;
    // A point an edit left stale keeps its old segment x: it is located again first.
    thread_local LocatedStalePoint stale;
    const SelectionPoint located = (given->flags & kPointStale) ? stale.Located(doc, *given) : *given;
    const SelectionPoint* point = &located;
    const TextBlockLock found = FindTextBlock(doc, point->offset, BlockLayout::kLayOut, BlockLoad::kAsIs);
    TextBlock* block = found.Get();
    if (!block || !block->lines) return place;
    const std::int64_t count = GetRecordCount(block->lines);
    if (count < 1) return place;
    MemoryLock linesLock(block->lines);
    const LineRecord* lines = linesLock.As<LineRecord>();
    // The point's segment when it names one of the block's, else the last segment at or before it.
    std::int64_t index = point->lineIndex;
    if (index < 0 || index >= count || lines[index].flags == kLineEndRecord || (point->flags & kPointStale)) {
        index = 0;
        const std::int64_t inBlock = point->offset - block->begin;
        for (std::int64_t k = 0; k < count && lines[k].flags != kLineEndRecord; ++k)
            if (lines[k].offset <= inBlock) index = k;
    }
    const LineRecord& line = lines[index];
    RunWalker walker;
    OpenRunWalker(doc->self, std::max<std::int64_t>(point->offset - 1, 0), &walker,
                  WalkerParagraphs::kWithout);
    const std::int64_t ascent = walker.style ? walker.style->ascent : 0;
    const std::int64_t descent = walker.style ? walker.style->descent : 0;
    CloseRunWalker(&walker);

    Rect page{};
    std::int64_t x = line.rect.left + point->x;
    if (ContainerRect(doc, line.container, &page))
        x = std::clamp(x, page.left, std::max(page.left, page.right - 1));
    const std::int64_t top = line.rect.bottom - line.descent - ascent;
    Rect rect{top, x, top + ascent + descent, x + 1};
    ScaleDrawRect(doc, &rect);
    const Point origin = PortOrigin(doc);
    OffsetRect(&rect, origin.h, origin.v);
    rect.right = rect.left + 1;  // one unit wide whatever the scale
    place.rect = rect;
    place.found = true;
    return place;
}

// Paints the caret in its showing colour (the inverse of the page colour) or in the page colour.
void PaintCaret(Document* doc, const SelectionPoint* point, CaretInk ink) {
    if (!(doc->attributes2 & kAttr2ExternalDrawing))
        return;  // the caret is drawn only while drawing is enabled
    const CaretPlace place = LocateCaret(doc, point);
    if (!place.found) return;
    PortPaintCaret(doc, place.rect, ink);
}

void StoreCaretPosition(Document* doc, const SelectionPoint* point) {
    const CaretPlace place = LocateCaret(doc, point);
    if (!place.found) return;
    const std::int64_t x = place.rect.left == 0 ? 1 : place.rect.left;
    // x in the low half, the caret's bottom in the high half.
    doc->caretCache = (place.rect.bottom << 32) | (x & 0xFFFFFFFF);
}

void MarkCaret(Document* doc, bool shown) {
    if (shown)
        doc->attributes |= kAttrCaretShown;
    else
        doc->attributes &= ~kAttrCaretShown;
    doc->caretTime = TickCount();
}

// ---- Highlight -------------------------------------------------------------------------------

// The pages in port coordinates, computed once for a highlight painting and extended as its
// rectangles need them, so that a highlight over many pages does not compute every page again for
// each of its rectangles.
class PortPages {
public:
    explicit PortPages(Document* doc)
        : mDoc(doc),
          mOrigin(PortOrigin(doc)),
          mCount(doc->pageArea ? GetRecordCount(doc->pageArea) - 1 : 0),
          mRepeats((doc->docInfo.flags & (kPagesRepeatDown | kPagesRepeatRight)) != 0) {}

    // The rectangle within the first page (in container order) that it meets (port coordinates);
    // false outside every page.
    bool Clip(const Rect& rect, Rect* out) {
        if (mCount < 1) {
            *out = rect;
            return true;
        }
        for (std::int64_t c = FirstThatMayMeet(rect); c < mCount * 4096; ++c) {
            Rect page{};
            if (!PageAt(c, &page)) break;
            if (SectRect(&rect, &page, out)) return true;
            if (page.top >= rect.bottom && page.left >= rect.right) break;
            if (!mRepeats && c + 1 >= mCount) break;
        }
        return false;
    }

    // Pages may have been laid out anew by drawing in between.
    void Forget() {
        mPages.clear();
        mOrdered = 0;
    }

private:
    bool PageAt(std::int64_t c, Rect* page) {
        if (c < static_cast<std::int64_t>(mPages.size())) {
            *page = mPages[static_cast<std::size_t>(c)];
            return true;
        }
        // Only the next page is ever asked for beyond the known ones.
        if (!ContainerRect(mDoc, c, page)) return false;
        ScaleDrawRect(mDoc, page);
        OffsetRect(page, mOrigin.h, mOrigin.v);
        const bool inOrder =
            page->top < page->bottom && (mPages.empty() || mPages.back().bottom <= page->bottom);
        if (inOrder && mOrdered == mPages.size()) ++mOrdered;
        mPages.push_back(*page);
        return true;
    }

    // The pages of the ordered start (each with height, bottoms not decreasing) that end at or above
    // the rectangle's top neither meet it nor stop the search, so the search starts after them;
    // when that passes the last page of pages that do not repeat, nothing is met.
    std::int64_t FirstThatMayMeet(const Rect& rect) const {
        if (rect.top > rect.bottom) return 0;
        const auto end = mPages.begin() + static_cast<std::ptrdiff_t>(mOrdered);
        const auto first =
            std::upper_bound(mPages.begin(), end, rect.top,
                             [](std::int64_t top, const Rect& page) { return top < page.bottom; });
        const auto skipped = static_cast<std::int64_t>(first - mPages.begin());
        if (!mRepeats && skipped >= mCount) return mCount * 4096;
        return skipped;
    }

    Document* mDoc;
    Point mOrigin;
    std::int64_t mCount;
    bool mRepeats;
    std::vector<Rect> mPages;
    std::size_t mOrdered = 0;  // pages from the first on that are in order
};

// The document's current highlight region, for asking whether a rectangle still lies in it:
// its components searched by top instead of read and scanned again for each rectangle.
class CurrentHighlight {
public:
    explicit CurrentHighlight(Document* doc) : mDoc(doc) { Read(); }

    bool Holds(const Rect& rect) const {
        if (!mPresent) return true;
        // A component that holds a rectangle with area shares area with it.
        if (IsEmptyRect(&rect)) {
            return std::any_of(mComponents.begin(), mComponents.end(),
                               [&rect](const Rect& r) { return RectContainsRect(&r, &rect); });
        }
        for (std::size_t k : mIndex->Meeting(rect))
            if (RectContainsRect(&mComponents[k], &rect)) return true;
        return false;
    }

    // Drawing in between may have rebuilt the region.
    void Read() {
        mPresent = mDoc->highlight != nullptr;
        mIndex.reset();
        mComponents = ShapeComponents(mDoc->highlight);
        mIndex = std::make_unique<OverlapIndex>(mComponents);
    }

private:
    Document* mDoc;
    bool mPresent = false;
    std::vector<Rect> mComponents;
    std::unique_ptr<OverlapIndex> mIndex;  // refers to mComponents
};

// The text under a rectangle that left the highlight is drawn again in mode 5.
void RedrawUnder(Document* doc, const Rect& rect, const Rect& inDocument) {
    PortErase(doc, &rect);
    Shape area = NewShape(doc->globals->memory, &inDocument);
    MemoryRef ranges = NewMemory(doc->globals->memory, sizeof(OffsetRange), 0, 4, ClearMode::kClear);
    struct Dispose {
        Shape a;
        MemoryRef b;
        ~Dispose() {
            DisposeShape(a);
            DisposeMemoryIfAny(b);
        }
    } dispose{area, ranges};
    VisibleTextRanges(doc->self, area, ranges);
    const std::int64_t count = GetRecordCount(ranges);
    for (std::int64_t i = 0; i < count; ++i) {
        OffsetRange range{};
        GetRecord(ranges, i, &range);
        Shape clip = NewShape(doc->globals->memory, &rect);
        DrawText(doc, nullptr, range.start, range.end, clip, nullptr, kDrawLineByLine, false);
        DisposeShape(clip);
    }
}

}  // namespace

void DefaultDrawHighlight(Document* doc, MemoryRef shape) {
    if (!doc || !(doc->attributes2 & kAttr2ExternalDrawing)) return;  // painted only while drawing is enabled
    std::optional<detail::DrawingBracketScope> bracket;
    if (CurrentPort(doc->globals) == nullptr) bracket.emplace(doc);
    if (!PortCanPaint(doc)) return;
    const Point origin = PortOrigin(doc);
    PortPages pages(doc);
    CurrentHighlight current(doc);
    for (Rect rect : ShapeComponents(shape)) {
        ScaleDrawRect(doc, &rect);
        OffsetRect(&rect, origin.h, origin.v);
        Rect onPage{};
        if (!pages.Clip(rect, &onPage)) continue;
        Rect inDocument = onPage;
        OffsetRect(&inDocument, -origin.h, -origin.v);
        if (!current.Holds(inDocument)) {
            RedrawUnder(doc, onPage, inDocument);
            pages.Forget();
            current.Read();
            continue;
        }
        PortPaintHighlightRect(doc, onPage);
    }
}

std::int16_t DefaultCaret(Document* doc, SelectionPoint* point, std::int64_t verb) {
    if (!doc || (doc->attributes & kAttrCaretHidden) || (doc->attributes2 & kAttr2CaretSuppressed)) return 0;
    const bool shown = (doc->attributes & kAttrCaretShown) != 0;
    switch (verb) {
        case kCaretShow:
        case kCaretShowIfHidden:
            if (!shown) {
                PaintCaret(doc, point, CaretInk::kShowing);
                MarkCaret(doc, true);
            }
            break;
        case kCaretHide:
        case kCaretHideIfShown:
            if (verb == kCaretHide || shown) PaintCaret(doc, point, CaretInk::kPage);
            MarkCaret(doc, false);
            break;
        case kCaretToggle:
            PaintCaret(doc, point, shown ? CaretInk::kPage : CaretInk::kShowing);
            if (shown)
                doc->attributes &= ~kAttrCaretShown;
            else
                doc->attributes |= kAttrCaretShown;
            break;
        case kCaretDrawShowing:
            PaintCaret(doc, point, CaretInk::kShowing);
            if (!shown) doc->caretTime = TickCount();
            break;
        case kCaretRedraw:
            if (shown) PaintCaret(doc, point, CaretInk::kShowing);
            break;
        case kCaretLocate:
            StoreCaretPosition(doc, point);
            break;
        default:
            break;
    }
    return 0;
}

std::vector<Rect> GetShownSelectionArea(MemoryRef document) {
    std::vector<Rect> area;
    if (!document) return area;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!doc->selection || GetRecordCount(doc->selection) < 1) return area;
    Rect visible{};
    GetShapeBounds(doc->visibleArea, &visible);
    if (doc->selectionRangeCount > 0) {
        UpdateHighlightRegion(doc);
        const Point origin = PortOrigin(doc);
        for (Rect rect : ShapeComponents(doc->highlight)) {
            ScaleDrawRect(doc, &rect);
            OffsetRect(&rect, origin.h, origin.v);
            Rect shown{};
            if (SectRect(&rect, &visible, &shown)) area.push_back(shown);
        }
        return area;
    }
    if (!(doc->attributes & kAttrCaretShown) || !IsDocumentActive(doc)) return area;
    MemoryLock selection(doc->selection);
    const CaretPlace place = LocateCaret(doc, selection.As<SelectionPoint>());
    if (place.found) area.push_back(place.rect);
    return area;
}

std::vector<Rect> GetCaretAreaAt(MemoryRef document, std::int64_t offset) {
    std::vector<Rect> area;
    if (!document) return area;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    SelectionPoint point{};
    point.offset = std::clamp<std::int64_t>(offset, 0, doc->textLength);
    point.lineIndex = -1;
    point.flags = kPointStale;
    const CaretPlace place = LocateCaret(doc, &point);
    if (!place.found) return area;
    Rect visible{};
    GetShapeBounds(doc->visibleArea, &visible);
    Rect shown{};
    if (SectRect(&place.rect, &visible, &shown)) area.push_back(place.rect);
    return area;
}

std::vector<Rect> GetShownRangeArea(MemoryRef document, std::int64_t start, std::int64_t end) {
    std::vector<Rect> area;
    if (!document || end <= start) return area;
    Shape shape = NewShape(GetMemoryGlobals(document), nullptr);
    const OffsetRange range{start, end};
    GetHighlightRegion(document, &range, nullptr, shape);
    {
        MemoryLock lock(document);
        Document* doc = lock.As<Document>();
        // The region came without the visual origin; the port's origin puts it where it shows.
        OffsetShape(shape, doc->visualOrigin.h, doc->visualOrigin.v);
        Rect visible{};
        GetShapeBounds(doc->visibleArea, &visible);
        const Point origin = PortOrigin(doc);
        for (Rect rect : ShapeComponents(shape)) {
            ScaleDrawRect(doc, &rect);
            OffsetRect(&rect, origin.h, origin.v);
            Rect shown{};
            if (SectRect(&rect, &visible, &shown)) area.push_back(shown);
        }
    }
    DisposeShape(shape);
    return area;
}

void DefaultActivate(Document* doc, std::int64_t verb) {
    if (!doc || verb != 1 || !doc->styles || !doc->styleRuns) return;
    // Inactive means either deactivation bit, as the caret layer sets them (bits 0x03 are layout bits).
    if (doc->attributes & kAttrInactive) {
        MemoryLock lock(doc->selection);
        if (doc->selection && GetRecordCount(doc->selection) > 0 &&
            (lock.As<SelectionPoint>()[0].flags & kPointStale))
            return;
    }
    const std::int64_t styleCount = GetRecordCount(doc->styles);
    std::vector<bool> blinking(static_cast<std::size_t>(styleCount));
    bool any = false;
    {
        MemoryLock lock(doc->styles);
        const StyleRecord* styles = lock.As<StyleRecord>();
        for (std::int64_t i = 0; i < styleCount; ++i)
            any |= (blinking[static_cast<std::size_t>(i)] = styles[i].Slot(kSlotBlinking) != 0);
    }
    if (!any) return;
    const std::vector<FormatRun> runs = CopyRunList(doc, RunKind::kStyle);
    const auto runCount = static_cast<std::int64_t>(runs.size());
    for (std::int64_t i = 0; i + 1 < runCount; ++i) {
        const FormatRun& run = runs[static_cast<std::size_t>(i)];
        if (run.recordIndex >= styleCount || !blinking[run.recordIndex]) continue;
        const std::int64_t start = std::min(run.offset, doc->textLength);
        const std::int64_t end = std::min(runs[static_cast<std::size_t>(i + 1)].offset, doc->textLength);
        if (start < end) DrawText(doc, nullptr, start, end, nullptr, nullptr, kDrawLineByLine, false);
    }
}

}  // namespace TextEngine
