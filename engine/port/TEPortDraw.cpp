/*
 * Carries out the engine's drawing on QPainter: brackets, clipping, fills, the caret and the
 * highlight. Opening a bracket makes a port current and saves its painter's state; closing
 * restores both, so brackets must be closed in reverse order. In between, drawing procedures look
 * up the painter through the globals' current port. A context may bring its own painter; for a
 * bitmap, one is opened with the first bracket and destroyed with the last, held in a process-wide
 * table.
 */
#include "engine/port/detail/TEPortDraw.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/port/detail/TEFontFace.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "engine/port/detail/TEPortPainter.h"
#include "engine/port/detail/TEPortRectList.h"
#include "engine/shape/TERect.h"

#include <QRegion>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace TextEngine {
namespace {

// One drawing bracket: the record current before it and that record's context.
struct BracketRecord {
    PortRecord* previous = nullptr;
    void* previousContext = nullptr;
};
// The bracket stack is allocated with kBracketRecordSize, 16 bytes a record, and this struct is
// laid over it; a different size would make pushes and reads disagree.
static_assert(sizeof(BracketRecord) == 16);

// Painters opened on bitmap contexts for the brackets around them.
struct BitmapPainter {
    // Non-null while depth is above 0. Qt allows one active painter per image, so nested brackets
    // share this one and do not open their own.
    std::unique_ptr<QPainter> painter;
    int depth = 0;
};

// Keyed by context, not by port record, so copies of a record and the temporary records for the
// offscreen context find the same painter.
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

QRegion RegionOf(const std::vector<Rect>& rects) {
    QRegion region;
    for (const Rect& r : rects)
        region += QRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right - r.left),
                        static_cast<int>(r.bottom - r.top));
    return region;
}

QRegion RegionOf(const RectList* list) {
    QRegion region;
    // Used as a clip, an empty region would shut out everything, so PortClip tests for a null list
    // before it comes here.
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

// All three components must be low. The limit is 13107 of 65535: 13107 still counts as dark, 13108
// does not, and a page of pure blue is not dark.
bool IsDarkPage(const Color& color) {
    return Component(color.red) <= kDarkComponent && Component(color.green) <= kDarkComponent &&
           Component(color.blue) <= kDarkComponent;
}

void FillWithColor(QPainter* painter, const Rect& rect, const QColor& color) {
    if (!painter || IsEmptyRect(&rect)) return;
    // Saved and restored around the fill so that the mode and hint set here do not leak into later
    // drawing.
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(ToQRect(rect), color);
    painter->restore();
}

}  // namespace

// ---- Painters and fonts ------------------------------------------------------------------------

QPainter* PortPainter(const PortRecord* record) {
    PortGraphics* graphics = PortContext(record);
    if (!graphics) return nullptr;
    // A painter the context brings itself comes first. A bitmap has one only between
    // RetainBitmapPainter and ReleaseBitmapPainter, so outside a bracket the answer is null.
    if (graphics->painter) return graphics->painter;
    auto found = BitmapPainters().find(graphics);
    return found != BitmapPainters().end() ? found->second.painter.get() : nullptr;
}

void RetainBitmapPainter(PortRecord* record) {
    PortGraphics* graphics = PortContext(record);
    if (!graphics || graphics->painter || !graphics->bitmap) return;
    BitmapPainter& entry = BitmapPainters()[graphics];
    // Only the step from 0 to 1 opens a painter. Two nested brackets count 1, 2, 1, 0 and use the
    // same one throughout.
    if (entry.depth++ == 0) entry.painter = std::make_unique<QPainter>(graphics->bitmap.get());
}

void ReleaseBitmapPainter(PortRecord* record) {
    PortGraphics* graphics = PortContext(record);
    // Mirrors the test in RetainBitmapPainter, which counted nothing for a context with its own
    // painter.
    if (!graphics || graphics->painter) return;
    auto found = BitmapPainters().find(graphics);
    if (found == BitmapPainters().end()) return;
    // Erasing the entry destroys the QPainter, which ends painting on the bitmap.
    if (--found->second.depth <= 0) BitmapPainters().erase(found);
}

QPainter* CurrentPainter(const Document* doc) {
    // Waiting runs are drawn first, so that what the caller paints lands over them, in the order
    // it was asked for.
    PortFlushLineBatch();
    return CurrentPainterKeepingBatch(doc);
}

// Leaves the waiting runs undrawn, so painting done through this can land beneath runs laid down
// earlier.
QPainter* CurrentPainterKeepingBatch(const Document* doc) {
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

Point PortOrigin(const Document* doc) {
    // Point takes the vertical value first. A port origin of 100 and a visual origin of 30 give
    // 70.
    return Point{doc->port.originV - doc->visualOrigin.v, doc->port.originH - doc->visualOrigin.h};
}

// ---- Caret and highlight painting ----------------------------------------------------------------

void PortPaintCaret(Document* doc, const Rect& rect, CaretInk ink) {
    // The caret may be painted outside any drawing; then a bracket is opened on the document's own
    // port, since without a current port there is no painter. It is closed again only if it was
    // opened here.
    const bool ownBracket = CurrentPort(doc->globals) == nullptr;
    if (ownBracket) doc->hooks.drawingBracketProc(doc, kBracketOpen, &doc->port);
    const QColor showing =
        doc->hasCaretColor ? ToQColor(doc->caretColor) : ToQColor(InverseCGColorFromColor(doc->pageColor));
    // Hiding the caret means painting over it with the page colour.
    const QColor color = ink == CaretInk::kShowing ? showing : ToQColor(doc->pageColor);
    FillWithColor(CurrentPainter(doc), rect, color);
    if (ownBracket) doc->hooks.drawingBracketProc(doc, kBracketClose, &doc->port);
}

// Asking has a side effect: CurrentPainter flushes the waiting runs.
bool PortCanPaint(const Document* doc) {
    return CurrentPainter(doc) != nullptr;
}

void PortPaintHighlightRect(Document* doc, const Rect& rect) {
    QPainter* painter = CurrentPainter(doc);
    if (!painter) return;
    const auto fill = GetHighlightFill();
    const auto stroke = GetHighlightStroke();
    const double width = GetHighlightLineWidth();
    painter->save();
    // Multiply tints a light page and leaves black text black. On a black page it would leave no
    // trace, so dark pages use Exclusion, which turns black into the highlight colour.
    painter->setCompositionMode(IsDarkPage(doc->pageColor) ? QPainter::CompositionMode_Exclusion
                                                           : QPainter::CompositionMode_Multiply);
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (fill) painter->fillRect(ToQRect(rect), ToQColor(*fill));
    // Width 0 has to be caught here, because Qt draws a pen of width 0 as a one-pixel line.
    if (stroke && width > 0) {
        QPen pen(ToQColor(*stroke));
        pen.setWidthF(width);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(ToQRect(rect));
    }
    painter->restore();
}

// ---- Bracket, clip, fills ----------------------------------------------------------------------

void PortDrawingBracket(Document* doc, std::int64_t verb, PortRecord* port) {
    if (!doc || !doc->globals || !port || !port->bracketStack) return;
    // Runs waiting to be drawn are drawn in the painter state they were laid down in.
    PortFlushLineBatch();
    EngineGlobals* globals = doc->globals;
    if (verb == kBracketOpen) {
        // Must come before PortPainter, as a bitmap has no painter until it is retained.
        RetainBitmapPainter(port);
        if (QPainter* painter = PortPainter(port)) painter->save();
        // The pushed record is the stack's last one; the lock answers the block's start. Port
        // records copied from another (a document drawn in another's port) share its stack, so
        // the records below must stay as they are.
        auto* records = static_cast<BracketRecord*>(PushRecordAndLock(port->bracketStack));
        // With two brackets already open the count is now 3, and the new record is records[2].
        BracketRecord* record = records + (GetRecordCount(port->bracketStack) - 1);
        record->previous = globals->currentPort;
        record->previousContext = globals->currentPort ? globals->currentPort->context : nullptr;
        UnlockMemory(port->bracketStack);
        globals->currentPort = port;
    } else if (verb == kBracketClose) {
        const std::int64_t count = GetRecordCount(port->bracketStack);
        // A close without an open changes nothing: the painter is neither restored nor released.
        if (count < 1) return;
        BracketRecord record;
        GetRecord(port->bracketStack, count - 1, &record);
        PopRecord(port->bracketStack);
        // Nested brackets unwind step by step: with A opened and then B, closing B makes A current
        // again, and closing A brings back what was current before.
        globals->currentPort = record.previous;
        // Restored before the release, which may destroy the painter.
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
    // Without a shape, the document's visible area is the clip. If the source has no records, the
    // bounds stay zero and the region comes out empty.
    Shape source = shape ? shape : doc->visibleArea;
    if (source && GetRecordCount(source) > 0) GetShapeBounds(source, &bounds);
    if (doc->attributes & kAttrScaledView) ScaleDrawRect(doc, &bounds);

    QRegion region;
    if (verb == kClipToBounds) {
        region = RegionOf({bounds});
    } else if (verb == kClipToPageArea) {
        region = RegionOf({bounds});
        // True when bit 0x04 is set and 0x40 is clear: flags of 0x04 pass, 0x44 do not.
        if ((doc->docInfo.flags & kRepeatFlagsMask) == kRepeatFlagsClip) {
            std::vector<Rect> pages;
            const Point origin = PortOrigin(doc);
            // Each page is taken by value, because scaling and moving it must not alter the
            // document's page area.
            for (Rect page : ShapeComponents(doc->pageArea)) {
                ScaleDrawRect(doc, &page);
                // Moved after scaling, so the origin itself is not scaled.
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
    // Within the clip the drawing was given: a paint of one area of a view must not reach the
    // other areas of the same paint, which were drawn before it and are not erased again.
    if (port && port->clipList) {
        // A clip list is applied even when the attribute or the port flag tested below turns
        // clipping off.
        painter->setClipRegion(region & RegionOf(static_cast<const RectList*>(port->clipList)),
                               Qt::IntersectClip);
    } else if (!(doc->attributes & kNoClipAttribute) && !(port && (port->flags & kPortClippingOff))) {
        // Intersecting can only narrow the clip; it gets wider again when the bracket's close
        // restores the painter.
        painter->setClipRegion(region, Qt::IntersectClip);
    }
}

void PortFillRect(EngineGlobals* globals, const Rect* rect, const ScalingRecord* scaling,
                  const Point* offset) {
    PortRecord* port = CurrentPort(globals);
    if (!port || !rect) return;
    Rect r = *rect;
    // A factor of 0 counts as no scaling; using it would not describe a usable size. The offset is
    // added after scaling and so is in drawing units.
    if (scaling && scaling->factor != 0) ScaleRect(scaling, nullptr, &r);
    if (offset) OffsetRect(&r, offset->h, offset->v);
    FillWithColor(PortPainter(port), r, ToQColor(port->pageColor));
}

void PortErase(Document* doc, const Rect* rect) {
    if (!doc || !rect) return;
    PortRecord* port = CurrentPort(doc->globals);
    if (!port) return;
    // PortFillRect paints in the port's page colour, so the document's is lent to the port for the
    // one fill and the old colour put back.
    const Color saved = port->pageColor;
    port->pageColor = doc->pageColor;
    PortFillRect(doc->globals, rect, nullptr, nullptr);
    port->pageColor = saved;
}

// ---- Small procedures ----------------------------------------------------------------------------

void SaveOffscreenState(Document* doc) {
    if (!doc || !doc->globals) return;
    // A temporary record that only carries the context. RestoreOffscreenState builds another and
    // still finds the same painter; the two calls must be paired to keep depth and saved states
    // level.
    PortRecord offscreen{};
    offscreen.context = doc->globals->offscreenContext;
    RetainBitmapPainter(&offscreen);
    if (QPainter* painter = PortPainter(&offscreen)) painter->save();
}

void RestoreOffscreenState(Document* doc) {
    if (!doc || !doc->globals) return;
    PortRecord offscreen{};
    offscreen.context = doc->globals->offscreenContext;
    // The state is restored while the painter surely still exists; the release after it may be the
    // last.
    if (QPainter* painter = PortPainter(&offscreen)) painter->restore();
    ReleaseBitmapPainter(&offscreen);
}

void CopyScalingToPort(Document* doc) {
    if (doc) doc->port.scaleFactor = doc->scaling.factor;
}

// The list still belongs to the port record, and DisposePortRecord frees it.
void* PortClipList(Document* doc) {
    return doc ? doc->port.clipList : nullptr;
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
