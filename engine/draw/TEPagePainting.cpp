#include "engine/draw/TEPagePainting.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TERect.h"

#include <algorithm>

namespace TextEngine {
namespace {

Point Sum(const Point& a, const Point* b) {
    return b ? Point{a.v + b->v, a.h + b->h} : a;
}

// The page's rectangle within the cycle and its repeat offset; false when the page area holds
// no such page.
bool CyclePageRect(Document* doc, std::int64_t pageIndex, Rect* outRect, Point* outRepeat) {
    const std::int64_t n = ShapeRectCount(doc->pageArea);
    *outRepeat = Point{};
    const std::int64_t inCycle = RepeatedPageIndex(doc, pageIndex, outRepeat);
    if (n <= 0 || inCycle < 0 || inCycle >= n) return false;
    GetRecord(doc->pageArea, inCycle + 1, outRect);
    return true;
}

// The rectangle PaintPages paints for the page: the page moved by its repeat, or the visible
// area's bounds.
bool PaintedPageRect(Document* doc, std::int64_t pageIndex, Rect* out) {
    Point repeat{};
    if (!CyclePageRect(doc, pageIndex, out, &repeat)) return false;
    if (doc->docInfo.flags & kPagesPaintVisibleBounds) {
        GetShapeBounds(doc->visibleArea, out);
    } else {
        OffsetRect(out, repeat.h, repeat.v);
    }
    return true;
}

std::int64_t LastPageToPaint(const Document* doc, const PageEdge* first, const PageEdge* last) {
    const std::int64_t n = ShapeRectCount(doc->pageArea);
    const std::int64_t firstIndex = first ? first->pageIndex : -1;
    const std::int64_t end = (doc->docInfo.flags & kPagesRepeatDown) ? firstIndex + n : n - 1;
    return last ? std::min(end, last->pageIndex) : end;
}

// Everything DrawInRect changes, put back on every exit (failures included).
class DrawInRectScope {
public:
    explicit DrawInRectScope(Document* doc)
        : mDoc(doc),
          mPort(doc->port),
          mScaling(doc->scaling),
          mVisualOrigin(doc->visualOrigin),
          mAttributes(doc->attributes),
          mVisibleArea(doc->visibleArea),
          mPageArea(doc->pageArea) {}
    DrawInRectScope(const DrawInRectScope&) = delete;
    DrawInRectScope& operator=(const DrawInRectScope&) = delete;

    ~DrawInRectScope() {
        if (mDoc->visibleArea != mVisibleArea) DisposeShape(mDoc->visibleArea);
        const bool pageReplaced = mDoc->pageArea != mPageArea;
        if (pageReplaced) DisposeShape(mDoc->pageArea);
        mDoc->visibleArea = mVisibleArea;
        mDoc->pageArea = mPageArea;
        mDoc->port = mPort;
        mDoc->scaling = mScaling;
        mDoc->visualOrigin = mVisualOrigin;
        mDoc->attributes = mAttributes;
        mDoc->drawInRectDepth -= mNested;
        // The lines were laid out for the temporary page area.
        if (pageReplaced) InvalidateTextRange(mDoc, 0, mDoc->textLength);
    }

    // Draws through the other document's port, device, scaling and drawing context, at the scale
    // the other document draws at: its scaling applies only where it draws in scaled view itself.
    // A document that draws unscaled (a text printed, or drawn on a screen in points) keeps its
    // scaling record for measuring only, and what it nests must not draw bigger than it does.
    void TakePortOf(const Document* other) {
        ++mDoc->drawInRectDepth;
        mNested = 1;
        mDoc->port = other->port;
        mDoc->scaling = other->scaling;
        constexpr std::int64_t kTaken = kAttrPrinting | kAttrScaledView;
        mDoc->attributes = (mDoc->attributes & ~kTaken) | (other->attributes & kTaken);
        mScaledAsOther = true;
    }

    // Scaled view, unless the drawing takes its scale from another document.
    void UseScaledView() {
        if (!mScaledAsOther) mDoc->attributes |= kAttrScaledView;
    }

    void UseVisibleRect(const Rect& destination) {
        mDoc->visibleArea = NewShape(mDoc->globals->memory, &destination);
        mDoc->port.changeBits |= kAreaPage;
    }

    void UsePageShape(Shape pageShape) {
        mDoc->pageArea = NewShape(mDoc->globals->memory, nullptr);
        CopyShape(pageShape, mDoc->pageArea);
        InvalidateTextRange(mDoc, 0, mDoc->textLength);
    }

private:
    Document* mDoc;
    PortRecord mPort;
    ScalingRecord mScaling;
    Point mVisualOrigin;
    std::int64_t mAttributes;
    Shape mVisibleArea;
    Shape mPageArea;
    std::int64_t mNested = 0;
    bool mScaledAsOther = false;
};

}  // namespace

void PaintPage(Document* doc, std::int64_t pageIndex, const Point* offset, std::int64_t verb, void* target,
               void* data) {
    Rect page{};
    Point repeat{};
    if (!CyclePageRect(doc, pageIndex, &page, &repeat)) return;
    const Point pageOffset = Sum(repeat, offset);
    doc->hooks.eraseProc(doc, pageIndex + 1, &page, target, &pageOffset, verb, data);
}

void PaintPages(Document* doc, void* target, const Point* offset, const PageEdge* first,
                const PageEdge* last) {
    const std::int64_t end = LastPageToPaint(doc, first, last);
    std::int64_t state = 0;
    bool painted = false;
    Rect lastRect{};
    std::int64_t lastPainted = 0;
    for (std::int64_t index = first ? first->pageIndex : 0; index <= end; ++index) {
        Rect rect{};
        if (!PaintedPageRect(doc, index, &rect)) continue;
        if (first && index == first->pageIndex) rect.top = first->v;
        if (last && index == last->pageIndex) rect.bottom = last->v;
        if (rect.top >= rect.bottom) continue;
        doc->hooks.eraseProc(doc, index + 1, &rect, target, offset, kEraseBegin, &state);
        doc->hooks.eraseProc(doc, index + 1, &rect, target, offset, kErasePaintArea, nullptr);
        painted = true;
        lastRect = rect;
        lastPainted = index;
    }
    if (!painted) return;
    const std::int64_t page = last ? last->pageIndex : lastPainted + 1;
    doc->hooks.eraseProc(doc, page, &lastRect, nullptr, offset, kEraseEnd, &state);
}

void DrawInRect(MemoryRef ref, MemoryRef other, const Rect* destination, Shape pageShape,
                std::int64_t drawMode) {
    if (!ref || !destination) return;
    MemoryLock lock(ref);
    Document* doc = lock.As<Document>();
    DrawInRectScope scope(doc);
    // A drawing elsewhere shows the selection inactive and no caret.
    doc->attributes = (doc->attributes | kAttrDrawingInRect | kAttrSelectionInactive) & ~kAttrCaretShown;
    if (other && other != ref) scope.TakePortOf(MemoryLock(other).As<Document>());
    scope.UseVisibleRect(*destination);
    if (pageShape) scope.UsePageShape(pageShape);
    Rect pageBounds{};
    GetShapeBounds(doc->pageArea, &pageBounds);
    const Point offset{destination->top - pageBounds.top, destination->left - pageBounds.left};
    doc->visualOrigin = Point{};
    scope.UseScaledView();
    DrawText(doc, nullptr, 0, -1, nullptr, &offset, drawMode, false);
}

}  // namespace TextEngine
