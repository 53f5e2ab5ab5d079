/*
 * Keeps a document's page area, visible area and extent in step with one another, and rescales the
 * document to another resolution. The areas are shapes behind memory references of their own, so
 * the code reads their bounds, compares them with the new ones and only then writes. A difference
 * sets change bits in the port, and the text is invalidated when its line breaks may move. The
 * extent is refreshed from the page bounds last, once the page area has its final value.
 */
#include "engine/document/TEDocumentAreas.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/document/detail/TEDocumentExtent.h"
#include "engine/draw/TEPagePainting.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextBlock.h"

namespace TextEngine {
namespace {

// The text needs drawing.
constexpr std::int64_t kAttrNeedsDrawing = kAttrSelectionChanged;
// Parent links followed at most: a family is a few levels deep, the bound only stops a loop.
constexpr int kMaxDocumentNesting = 64;

Rect BoundsOf(MemoryRef shape) {
    Rect bounds{};
    GetShapeBounds(shape, &bounds);
    return bounds;
}

bool SameTopLeftRight(const Rect& a, const Rect& b) {
    return a.top == b.top && a.left == b.left && a.right == b.right;
}

void SetPageRect(Document* doc, const Rect& page) {
    // The old bounds have to be read before SetShapeRect overwrites them, since both tests below
    // compare against them.
    const Rect old = BoundsOf(doc->pageArea);
    SetShapeRect(doc->pageArea, &page);
    // Only the top, left and right bear on the line breaks.
    if (!SameTopLeftRight(old, page)) InvalidateTextRange(doc, 0, doc->textLength);
    // Any difference counts here, so a page that only grows from bottom 500 to 700 sets the bit
    // although its text is not invalidated.
    if (old != page) doc->port.changeBits |= kAreaPage;
}

void SetVisibleRect(Document* doc, const Rect& visible) {
    if (BoundsOf(doc->visibleArea) != visible) doc->port.changeBits |= kAreaVisible;
    SetShapeRect(doc->visibleArea, &visible);
    doc->visibleTopLeft = Point{visible.top, visible.left};
}

// Scales the page area keeping a bounds record that held the rectangles (the paper around them)
// in place of their union.
void ScalePageArea(Document* doc, std::int64_t to, std::int64_t from) {
    // Bounds and the keepBounds test are both taken before scaling, because ScaleShapeAbout
    // changes the records they are read from.
    Rect bounds = BoundsOf(doc->pageArea);
    const bool keepBounds = BoundsHoldRects(doc->pageArea);
    ScaleShapeAbout(doc, doc->pageArea, to, from);
    if (!keepBounds || IsEmptyShape(doc->pageArea)) return;
    // The saved bounds are scaled about the port's origin by the same ratio, then written over
    // record 0, which is the bounds record.
    const ScalingRecord scaling{doc->port.originV, doc->port.originH, MakeScaleFactor(to, from)};
    ScaleRect(&scaling, nullptr, &bounds);
    MemoryLock lock(doc->pageArea);
    lock.As<Rect>()[0] = bounds;
}

template <class Record, class Scale>
void ScaleRecords(MemoryRef table, Scale scale) {
    if (!table) return;
    MemoryLock lock(table);
    Record* records = lock.As<Record>();
    for (std::int64_t i = 0, n = GetRecordCount(table); i < n; ++i) scale(&records[i]);
}

}  // namespace

// Record 0 is tested against each later record. A null shape gives false, while a shape with no
// record after the first gives true.
bool BoundsHoldRects(MemoryRef shape) {
    if (!shape) return false;
    MemoryLock lock(shape);
    const Rect* rects = lock.As<Rect>();
    for (std::int64_t i = 1, n = GetRecordCount(shape); i < n; ++i)
        if (!RectContainsRect(&rects[0], &rects[i])) return false;
    return true;
}

void GetAreaBounds(MemoryRef ref, Rect* outPage, Rect* outVisible) {
    MemoryLock lock(ref);
    const Document* doc = lock.As<Document>();
    if (outPage) *outPage = BoundsOf(doc->pageArea);
    if (outVisible) *outVisible = BoundsOf(doc->visibleArea);
}

void SetAreaRects(MemoryRef ref, const Rect* page, const Rect* visible) {
    MemoryLock lock(ref);
    Document* doc = lock.As<Document>();
    if (page) SetPageRect(doc, *page);
    if (visible) SetVisibleRect(doc, *visible);
    CopyPageBoundsToExtent(doc);
    // While kAttrDrawingInRect is set, the request to draw is left out.
    if (!(doc->attributes & kAttrDrawingInRect)) doc->attributes |= kAttrNeedsDrawing;
    ++doc->changeCount;
}

void PlaceVisibleArea(MemoryRef ref, const Point* delta, const Point* position) {
    MemoryLock lock(ref);
    Document* doc = lock.As<Document>();
    const Point at = position ? *position : doc->currentScroll;
    const Point moveBy = delta ? *delta : Point{};
    const Rect bounds = BoundsOf(doc->visibleArea);
    // The target is absolute and the shift is taken from the current bounds, so repeating a call
    // does not add up. With visibleTopLeft.v 10, position 100 and delta 20 the top becomes 90;
    // bounds at 50 move by 40. The origin itself stays as it was.
    const std::int64_t top = doc->visibleTopLeft.v + at.v - moveBy.v;
    const std::int64_t left = doc->visibleTopLeft.h + at.h - moveBy.h;
    OffsetShape(doc->visibleArea, left - bounds.left, top - bounds.top);
}

std::int64_t CountPages(MemoryRef ref, Rect* outPage) {
    MemoryLock lock(ref);
    Document* doc = lock.As<Document>();
    const std::int64_t count = doc->blocks ? GetRecordCount(doc->blocks) : 0;
    if (count == 0) return 0;
    LayOutLastBlock(doc);
    TextBlock last;
    GetRecord(doc->blocks, count - 1, &last);
    // One unit above the bottom edge keeps a block that ends exactly on a page boundary on the
    // page it fills.
    const Point bottom{last.bounds.bottom - 1, last.bounds.left};
    Point repeat{};
    const std::int64_t page = PageIndexAtPoint(doc, &bottom, &repeat, nullptr, nullptr, nullptr, false);
    if (outPage) {
        *outPage = BoundsOf(doc->pageArea);
        OffsetRect(outPage, repeat.h, repeat.v);
    }
    // Page indexes start at 0, so a last line on page index 2 means three pages.
    return page + 1;
}

void ChangeResolution(MemoryRef ref, std::int64_t to, std::int64_t from, PageAreaScaling pageArea) {
    if (to == 0 || from == 0 || to == from) return;
    MemoryLock lock(ref);
    Document* doc = lock.As<Document>();
    if (pageArea == PageAreaScaling::kScale) ScalePageArea(doc, to, from);
    ScaleShapeAbout(doc, doc->exclusionArea, to, from);
    const auto numerator = static_cast<std::int16_t>(to);
    const auto denominator = static_cast<std::int16_t>(from);
    ScaleRecords<StyleRecord>(doc->styles,
                              [&](StyleRecord* style) { ScaleStyle(ref, style, numerator, denominator); });
    ScaleRecords<ParagraphRecord>(doc->paragraphs, [&](ParagraphRecord* paragraph) {
        ScaleParagraph(ref, paragraph, numerator, denominator);
    });
    // Invalidation comes after all styles and paragraphs have their new distances, and the extent
    // then copies the scaled page bounds.
    InvalidateTextRange(doc, 0, doc->textLength);
    CopyPageBoundsToExtent(doc);
}

void SetDocumentPageColor(MemoryRef ref, const Color* color) {
    if (!color) return;
    MemoryLock lock(ref);
    Document* doc = lock.As<Document>();
    doc->pageColor = *color;
    ++doc->changeCount;
}

void GetDocumentPageColor(MemoryRef ref, Color* out) {
    // The temporary lock lives until the end of the full statement, so the colour is copied while
    // the record is still locked.
    if (out) *out = MemoryLock(ref).As<Document>()->pageColor;
}

std::int64_t GetDocumentValue(MemoryRef ref) {
    return MemoryLock(ref).As<Document>()->documentValue;
}

void SetDocumentValue(MemoryRef ref, std::int64_t value) {
    MemoryLock(ref).As<Document>()->documentValue = value;
}

std::uint64_t GetDocumentTag(MemoryRef ref) {
    return MemoryLock(ref).As<Document>()->memoryTag;
}

std::int64_t NextEmbedId(MemoryRef ref) {
    MemoryRef top = ref;
    for (int depth = 0; depth < kMaxDocumentNesting; ++depth) {
        MemoryRef parent = MemoryLock(top).As<Document>()->parentDocument;
        // A link back to the starting document ends the climb; the depth bound ends loops that do
        // not pass through it.
        if (!parent || parent == ref) break;
        top = parent;
    }
    MemoryLock lock(top);
    // The counter is raised before it is returned, so a counter at 0 gives 1 as its first id.
    return ++lock.As<Document>()->embedCounter;
}

}  // namespace TextEngine
