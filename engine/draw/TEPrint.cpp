#include "engine/draw/TEPrint.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/port/detail/TELineCache.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/shape/TEShape.h"
#include "engine/text/detail/TELineRecords.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>

namespace TextEngine {
namespace {

// How a page is put on the print context.
enum class PageBracket : bool {
    kNone = false,     // drawn as it stands: text first, then the decorations
    kPortPage = true,  // inside the drawing port's page bracket, decorations around the text
};

// The nearest segment at or before index that starts its line.
std::int64_t LineFirstSegment(const LineRecord* lines, std::int64_t index) {
    while (index > 0 && !(lines[index].flags & kLineFirstSegment)) --index;
    return index;
}

// The first segment whose start is at or after offsetInBlock; the segment holding it when the
// block has none (the offset lies in its last line).
std::int64_t SegmentAtOrAfter(const LineRecord* lines, std::int64_t endIndex, std::int64_t offsetInBlock) {
    for (std::int64_t index = 0; index < endIndex; ++index)
        if (lines[index].offset >= offsetInBlock) return index;
    return detail::LineHolding(lines, endIndex, offsetInBlock);
}

// The start of the line after the one holding offset (the block's end after its last line).
std::int64_t NextLineStart(Document* doc, std::int64_t offset) {
    const TextBlockLock block = FindTextBlock(doc, offset, BlockLayout::kLayOut, BlockLoad::kAsIs);
    if (!block.Get() || !block->lines) return doc->textLength;
    MemoryLock linesLock(block->lines);
    const LineRecord* lines = linesLock.As<LineRecord>();
    const std::int64_t endIndex = EndRecordIndex(lines, GetRecordCount(block->lines));
    for (std::int64_t index = detail::LineHolding(lines, endIndex, offset - block->begin) + 1;
         index < endIndex; ++index) {
        if (lines[index].flags & kLineFirstSegment) return block->begin + lines[index].offset;
    }
    return block->end;
}

// Everything one printed page changes, put back on every way out: the printing attribute, the
// page's clip shape and the port's page bracket.
class PrintPageScope {
public:
    PrintPageScope(Document* doc, PortRecord* device, const Rect& page, PageBracket bracket)
        : mDoc(doc), mDevice(device), mBracket(bracket), mShape(NewShape(doc->globals->memory, &page)) {
        if (mBracket == PageBracket::kPortPage) BeginDrawing(mDoc, mDevice, nullptr, false);
        mDoc->attributes |= kAttrPrinting;
    }
    ~PrintPageScope() {
        mDoc->attributes &= ~kAttrPrinting;
        DisposeShape(mShape);
        if (mBracket == PageBracket::kPortPage) EndDrawing(mDoc, mDevice);
    }
    PrintPageScope(const PrintPageScope&) = delete;
    PrintPageScope& operator=(const PrintPageScope&) = delete;

    Shape Clip() const { return mShape; }

private:
    Document* mDoc;
    PortRecord* mDevice;
    PageBracket mBracket;
    Shape mShape;
};

// The drawing offset that brings the page starting at start to the page rectangle's top and the
// page area's left edge to its left.
Point PageOffset(Document* doc, std::int64_t start, const Rect& page) {
    Rect bounds{};
    GetShapeBounds(doc->pageArea, &bounds);
    const std::int64_t top = PageTopOfOffset(doc, start);
    return Point{page.top + (doc->visualOrigin.v - top), page.left + (doc->visualOrigin.h - bounds.left)};
}

// Draws the page and answers where drawing stopped.
std::int64_t DrawPrintedPage(Document* doc, PortRecord* device, std::int64_t start, const Rect& page,
                             std::int64_t mode, PageBracket bracket) {
    const Point offset = PageOffset(doc, start, page);
    const PrintPageScope scope(doc, device, page, bracket);
    if (bracket == PageBracket::kNone) {
        const std::int64_t stop = DrawRange(doc, device, start, -1, scope.Clip(), &offset, mode, true);
        DrawPages(doc, device, &offset, scope.Clip(), mode);
        return stop;
    }
    DrawPages(doc, device, &offset, scope.Clip(), mode);
    PortHoldLineBatches();
    const std::int64_t stop = DrawRange(doc, device, start, -1, scope.Clip(), &offset, mode, false);
    PortReleaseLineBatches();
    DrawPageDecorations(doc, device, &offset, scope.Clip(), mode, doc->hooks.pageDecorationProc);
    return stop;
}

std::int64_t PrintOnePage(MemoryRef document, PortRecord* device, std::int64_t start, const Rect& page,
                          std::int64_t mode, PageBracket bracket) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    start = std::max<std::int64_t>(start, 0);
    if (start > doc->textLength || (start == doc->textLength && start > 0)) return 0;
    if (mode == kDrawPreferred) mode = kDrawDirectNoPages;
    // A printout's lines pass through the line cache: they never push out the lines in view.
    const PassingLinesScope passing;
    std::int64_t next = DrawPrintedPage(doc, device, start, page, mode, bracket);
    // A line taller than the page must not hold the printing loop where it is.
    if (next <= start && next < doc->textLength) next = NextLineStart(doc, start);
    return next >= doc->textLength ? 0 : next;
}

}  // namespace

std::int64_t PrintPage(MemoryRef document, PortRecord* device, std::int64_t start, const Rect& page,
                       std::int64_t mode) {
    return PrintOnePage(document, device, start, page, mode, PageBracket::kPortPage);
}

std::int64_t PrintPageDirect(MemoryRef document, PortRecord* device, std::int64_t start, const Rect& page,
                             std::int64_t mode) {
    return PrintOnePage(document, device, start, page, mode, PageBracket::kNone);
}

std::int64_t PageTopOfOffset(Document* doc, std::int64_t offset) {
    if (!doc) return 0;
    const TextBlockLock block = FindTextBlock(doc, offset, BlockLayout::kLayOut, BlockLoad::kAsIs);
    if (!block.Get() || !block->lines) return 0;
    MemoryLock linesLock(block->lines);
    const LineRecord* lines = linesLock.As<LineRecord>();
    const std::int64_t endIndex = EndRecordIndex(lines, GetRecordCount(block->lines));
    if (endIndex == 0) return 0;
    const std::int64_t k = SegmentAtOrAfter(lines, endIndex, offset - block->begin);
    const std::int64_t f = LineFirstSegment(lines, k);
    const LineRecord& first = lines[f];

    Rect pageRect{};
    std::int64_t base = ContainerRect(doc, first.container, &pageRect) ? pageRect.top : first.rect.top;
    if (f > 0) {
        if (lines[f - 1].container == first.container) base = lines[f - 1].rect.bottom;
    } else if (block.Index() > 0) {
        const LineRecord& previousEnd = (block.Get() - 1)->endLine;
        if (previousEnd.container == first.container) base = previousEnd.rect.bottom;
    }
    return base + (lines[k].rect.top - first.rect.top);
}

std::int64_t CountPrintPages(MemoryRef document, const Rect& page) {
    std::int64_t pages = 1;
    for (std::int64_t start = PrintPage(document, nullptr, 0, page, kDrawLayoutOnly); start != 0;
         start = PrintPage(document, nullptr, start, page, kDrawLayoutOnly)) {
        ++pages;
    }
    return pages;
}

std::int64_t FindPrintPageStart(MemoryRef document, std::int64_t pageNumber, const Rect& page) {
    std::int64_t start = 0;
    for (std::int64_t n = 1; n < pageNumber; ++n) {
        start = PrintPage(document, nullptr, start, page, kDrawLayoutOnly);
        if (start == 0) return 0;
    }
    return start;
}

}  // namespace TextEngine
