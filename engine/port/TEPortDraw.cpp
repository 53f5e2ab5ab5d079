#include "engine/port/TEPortDraw.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEDraw.h"
#include "engine/format/detail/TERuns.h"
#include "engine/port/TEFontFace.h"
#include "engine/port/TEPortGraphics.h"
#include "engine/port/TEPortPainter.h"
#include "engine/port/TEPortRectList.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/detail/TERect.h"
#include "engine/shape/detail/TEShapeIndex.h"
#include "engine/text/detail/TETextBlocks.h"

#include <QRegion>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace TextEngine {
namespace {

// One drawing bracket: the record current before it and that record's context.
struct BracketRecord {
    PortRecord* previous = nullptr;
    void* previousContext = nullptr;
};
static_assert(sizeof(BracketRecord) == 16);

// Painters opened on bitmap contexts for the brackets around them.
struct BitmapPainter {
    std::unique_ptr<QPainter> painter;
    int depth = 0;
};

std::unordered_map<PortGraphics*, BitmapPainter>& BitmapPainters() {
    static std::unordered_map<PortGraphics*, BitmapPainter> painters;
    return painters;
}

double Component(std::uint16_t value) {
    return static_cast<double>(value) / 65535.0;
}

constexpr std::int64_t kClipOffAttribute = 0x20;
constexpr std::int64_t kNoClipAttribute = 0x200;
constexpr std::int64_t kDocInfoNoClip = 0x20000000;
constexpr std::int64_t kRepeatFlagsMask = 0x44;
constexpr std::int64_t kRepeatFlagsClip = 0x04;
constexpr double kDarkComponent = 0.2;

Point PortOrigin(const Document* doc) {
    return Point{doc->port.originV - doc->visualOrigin.v, doc->port.originH - doc->visualOrigin.h};
}

// Rectangles of a shape (its components), or its bounds alone.
std::vector<Rect> ShapeComponents(Shape shape) {
    std::vector<Rect> rects;
    if (!shape) return rects;
    const std::int64_t count = GetRecordCount(shape);
    for (std::int64_t i = count > 1 ? 1 : 0; i < count; ++i) {
        Rect r{};
        GetRecord(shape, i, &r);
        if (!IsEmptyRect(&r)) rects.push_back(r);
    }
    return rects;
}

QRegion RegionOf(const std::vector<Rect>& rects) {
    QRegion region;
    for (const Rect& r : rects)
        region += QRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                        static_cast<int>(r.bottom - r.top));
    return region;
}

QRegion RegionOf(const RectList* list) {
    QRegion region;
    if (!list) return region;
    for (const PlatformRect& r : list->GetRects()) {
        Rect rounded{};
        RoundCGRect(r, &rounded);
        region += QRect(static_cast<int>(rounded.left), static_cast<int>(rounded.top),
                        static_cast<int>(rounded.right - rounded.left),
                        static_cast<int>(rounded.bottom - rounded.top));
    }
    return region;
}

void FillWithColor(QPainter* painter, const Rect& rect, const QColor& color) {
    if (!painter || IsEmptyRect(&rect)) return;
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(ToQRect(rect), color);
    painter->restore();
}

// ---- Caret ---------------------------------------------------------------------------------

struct CaretPlace {
    Rect rect{};  // left, top, one unit wide, ascent + descent high (port coordinates)
    bool found = false;
};

CaretPlace LocateCaret(Document* doc, const SelectionPoint* point) {
    CaretPlace place;
    if (!point || !doc->blocks) return place;
    std::int64_t blockIndex = 0;
    TextBlock* block = FindTextBlock(doc, point->offset, &blockIndex, BlockLayout::kLayOut, BlockLoad::kAsIs);
    struct Unlock {
        MemoryRef ref;
        ~Unlock() { UnlockMemory(ref); }
    } unlock{doc->blocks};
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

// Draws the caret in its showing colour (the inverse of the page colour) or in the page colour.
void PaintCaret(Document* doc, const SelectionPoint* point, bool showing) {
    if (!(doc->attributes2 & kAttr2ExternalDrawing))
        return;  // the caret is drawn only while drawing is enabled
    const CaretPlace place = LocateCaret(doc, point);
    if (!place.found) return;
    const bool ownBracket = CurrentPort(doc->globals) == nullptr;
    if (ownBracket) doc->hooks.drawingBracketProc(doc, kBracketOpen, &doc->port);
    const QColor color =
        showing ? ToQColor(InverseCGColorFromColor(doc->pageColor)) : ToQColor(doc->pageColor);
    FillWithColor(CurrentPainter(doc), place.rect, color);
    if (ownBracket) doc->hooks.drawingBracketProc(doc, kBracketClose, &doc->port);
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

bool IsDarkPage(const Color& color) {
    return Component(color.red) <= kDarkComponent && Component(color.green) <= kDarkComponent &&
           Component(color.blue) <= kDarkComponent;
}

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

// ---- Painters and fonts ------------------------------------------------------------------------

QPainter* PortPainter(const PortRecord* record) {
    PortGraphics* graphics = PortContext(record);
    if (!graphics) return nullptr;
    if (graphics->painter) return graphics->painter;
    auto found = BitmapPainters().find(graphics);
    return found != BitmapPainters().end() ? found->second.painter.get() : nullptr;
}

void RetainBitmapPainter(PortRecord* record) {
    PortGraphics* graphics = PortContext(record);
    if (!graphics || graphics->painter || !graphics->bitmap) return;
    BitmapPainter& entry = BitmapPainters()[graphics];
    if (entry.depth++ == 0) entry.painter = std::make_unique<QPainter>(graphics->bitmap.get());
}

void ReleaseBitmapPainter(PortRecord* record) {
    PortGraphics* graphics = PortContext(record);
    if (!graphics || graphics->painter) return;
    auto found = BitmapPainters().find(graphics);
    if (found == BitmapPainters().end()) return;
    if (--found->second.depth <= 0) BitmapPainters().erase(found);
}

QPainter* CurrentPainter(const Document* doc) {
    return doc && doc->globals ? PortPainter(CurrentPort(doc->globals)) : nullptr;
}

QColor ToQColor(const PortColor& color) {
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                            static_cast<float>(color.blue), static_cast<float>(color.alpha));
}

QColor ToQColor(const Color& color) {
    return ToQColor(CGColorFromColor(color));
}

QRectF ToQRect(const Rect& rect) {
    return QRectF(static_cast<double>(rect.left), static_cast<double>(rect.top),
                  static_cast<double>(rect.right - rect.left), static_cast<double>(rect.bottom - rect.top));
}

void FillHorizontalLine(QPainter* painter, double x, double y, double width, const QColor& color) {
    if (!painter || width <= 0) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->fillRect(QRectF(x, y, width, 1.0), color);
    painter->restore();
}

PortRecord* CurrentPort(const EngineGlobals* globals) {
    return globals ? globals->currentPort : nullptr;
}

// ---- Bracket, clip, fills ----------------------------------------------------------------------

void PortDrawingBracket(Document* doc, std::int64_t verb, PortRecord* port) {
    if (!doc || !doc->globals || !port || !port->bracketStack) return;
    EngineGlobals* globals = doc->globals;
    if (verb == kBracketOpen) {
        RetainBitmapPainter(port);
        if (QPainter* painter = PortPainter(port)) painter->save();
        auto* record = static_cast<BracketRecord*>(PushRecordAndLock(port->bracketStack));
        record->previous = globals->currentPort;
        record->previousContext = globals->currentPort ? globals->currentPort->context : nullptr;
        UnlockMemory(port->bracketStack);
        globals->currentPort = port;
    } else if (verb == kBracketClose) {
        const std::int64_t count = GetRecordCount(port->bracketStack);
        if (count < 1) return;
        BracketRecord record;
        GetRecord(port->bracketStack, count - 1, &record);
        PopRecord(port->bracketStack);
        globals->currentPort = record.previous;
        if (QPainter* painter = PortPainter(port)) painter->restore();
        ReleaseBitmapPainter(port);
    }
}

void PortClip(Document* doc, std::int64_t verb, Shape shape) {
    if (!doc || (doc->attributes & kClipOffAttribute) || (doc->docInfo.flags & kDocInfoNoClip)) return;
    QPainter* painter = CurrentPainter(doc);
    if (!painter) return;
    PortRecord* port = CurrentPort(doc->globals);
    Rect bounds{};
    Shape source = shape ? shape : doc->visibleArea;
    if (source && GetRecordCount(source) > 0) GetShapeBounds(source, &bounds);
    if (doc->attributes & kAttrScaledView) ScaleDrawRect(doc, &bounds);

    QRegion region;
    if (verb == kClipToBounds) {
        region = RegionOf({bounds});
    } else if (verb == kClipToPageArea) {
        region = RegionOf({bounds});
        if ((doc->docInfo.flags & kRepeatFlagsMask) == kRepeatFlagsClip) {
            std::vector<Rect> pages;
            const Point origin = PortOrigin(doc);
            for (Rect page : ShapeComponents(doc->pageArea)) {
                ScaleDrawRect(doc, &page);
                OffsetRect(&page, origin.h, origin.v);
                pages.push_back(page);
            }
            region &= RegionOf(pages);
        }
        if (doc->exclusionArea && !IsEmptyShape(doc->exclusionArea))
            region -= RegionOf(ShapeComponents(doc->exclusionArea));
    } else {
        return;  // other verbs keep the clip
    }
    if (port && port->clipList) {
        painter->setClipRegion(region & RegionOf(static_cast<const RectList*>(port->clipList)));
    } else if (!(doc->attributes & kNoClipAttribute) && !(port && (port->flags & kPortClippingOff))) {
        painter->setClipRegion(region);
    }
}

void PortFillRect(EngineGlobals* globals, const Rect* rect, const ScalingRecord* scaling,
                  const Point* offset) {
    PortRecord* port = CurrentPort(globals);
    if (!port || !rect) return;
    Rect r = *rect;
    if (scaling && scaling->factor != 0) ScaleRect(scaling, nullptr, &r);
    if (offset) OffsetRect(&r, offset->h, offset->v);
    FillWithColor(PortPainter(port), r, ToQColor(port->pageColor));
}

void PortErase(Document* doc, const Rect* rect) {
    if (!doc || !rect) return;
    PortRecord* port = CurrentPort(doc->globals);
    if (!port) return;
    const Color saved = port->pageColor;
    port->pageColor = doc->pageColor;
    PortFillRect(doc->globals, rect, nullptr, nullptr);
    port->pageColor = saved;
}

// ---- Highlight, caret, activation ----------------------------------------------------------------

void PortDrawHighlight(Document* doc, MemoryRef shape) {
    if (!doc || !(doc->attributes2 & kAttr2ExternalDrawing)) return;  // painted only while drawing is enabled
    const bool ownBracket = CurrentPort(doc->globals) == nullptr;
    if (ownBracket) doc->hooks.drawingBracketProc(doc, kBracketOpen, &doc->port);
    struct Close {
        Document* doc;
        bool own;
        ~Close() {
            if (own) doc->hooks.drawingBracketProc(doc, kBracketClose, &doc->port);
        }
    } close{doc, ownBracket};
    QPainter* painter = CurrentPainter(doc);
    if (!painter) return;
    const auto fill = GetHighlightFill();
    const auto stroke = GetHighlightStroke();
    const double width = GetHighlightLineWidth();
    const auto blend =
        IsDarkPage(doc->pageColor) ? QPainter::CompositionMode_Exclusion : QPainter::CompositionMode_Multiply;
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
        painter->save();
        painter->setCompositionMode(blend);
        painter->setRenderHint(QPainter::Antialiasing, false);
        if (fill) painter->fillRect(ToQRect(onPage), ToQColor(*fill));
        if (stroke && width > 0) {
            QPen pen(ToQColor(*stroke));
            pen.setWidthF(width);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(ToQRect(onPage));
        }
        painter->restore();
    }
}

std::int16_t PortCaret(Document* doc, SelectionPoint* point, std::int64_t verb) {
    if (!doc || (doc->attributes & kAttrCaretHidden) || (doc->attributes2 & kAttr2CaretSuppressed)) return 0;
    const bool shown = (doc->attributes & kAttrCaretShown) != 0;
    switch (verb) {
        case kCaretShow:
        case kCaretShowIfHidden:
            if (!shown) {
                PaintCaret(doc, point, true);
                MarkCaret(doc, true);
            }
            break;
        case kCaretHide:
        case kCaretHideIfShown:
            if (verb == kCaretHide || shown) PaintCaret(doc, point, false);
            MarkCaret(doc, false);
            break;
        case kCaretToggle:
            PaintCaret(doc, point, !shown);
            if (shown)
                doc->attributes &= ~kAttrCaretShown;
            else
                doc->attributes |= kAttrCaretShown;
            break;
        case kCaretDrawShowing:
            PaintCaret(doc, point, true);
            if (!shown) doc->caretTime = TickCount();
            break;
        case kCaretRedraw:
            if (shown) PaintCaret(doc, point, true);
            break;
        case kCaretLocate:
            StoreCaretPosition(doc, point);
            break;
        default:
            break;
    }
    return 0;
}

void PortActivate(Document* doc, std::int64_t verb) {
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
    const std::int64_t runCount = GetRecordCount(doc->styleRuns);
    std::vector<FormatRun> runs(static_cast<std::size_t>(std::max<std::int64_t>(runCount, 0)));
    for (std::int64_t i = 0; i < runCount; ++i)
        GetRecord(doc->styleRuns, i, &runs[static_cast<std::size_t>(i)]);
    for (std::int64_t i = 0; i + 1 < runCount; ++i) {
        const FormatRun& run = runs[static_cast<std::size_t>(i)];
        if (run.recordIndex >= styleCount || !blinking[run.recordIndex]) continue;
        const std::int64_t start = std::min(run.offset, doc->textLength);
        const std::int64_t end = std::min(runs[static_cast<std::size_t>(i + 1)].offset, doc->textLength);
        if (start < end) DrawText(doc, nullptr, start, end, nullptr, nullptr, kDrawLineByLine, false);
    }
}

// ---- Small procedures ----------------------------------------------------------------------------

void SaveOffscreenState(Document* doc) {
    if (!doc || !doc->globals) return;
    PortRecord offscreen{};
    offscreen.context = doc->globals->offscreenContext;
    RetainBitmapPainter(&offscreen);
    if (QPainter* painter = PortPainter(&offscreen)) painter->save();
}

void RestoreOffscreenState(Document* doc) {
    if (!doc || !doc->globals) return;
    PortRecord offscreen{};
    offscreen.context = doc->globals->offscreenContext;
    if (QPainter* painter = PortPainter(&offscreen)) painter->restore();
    ReleaseBitmapPainter(&offscreen);
}

void CopyScalingToPort(Document* doc) {
    if (doc) doc->port.scaleFactor = doc->scaling.factor;
}

void* PortClipList(Document* doc) {
    return doc ? doc->port.clipList : nullptr;
}

std::int64_t DefaultDrawMode() {
    return kDrawLineByLine;
}

std::int64_t PortPageStep(Document*) {
    return 1;
}

void PortNoOp(Document*) {}

std::int64_t PortZero(Document*, std::int64_t* out) {
    if (out) *out = 0;
    return 0;
}

std::int64_t PortTrue(Document*) {
    return 1;
}

}  // namespace TextEngine
