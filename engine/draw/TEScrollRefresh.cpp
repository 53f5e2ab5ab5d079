// The view after a scroll: the pixels are moved through the drawing port and only the strips
// the move exposed are drawn again; the caret is placed and shown again afterwards.

#include "engine/draw/TEScroll.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TECaret.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TECaretBracket.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/draw/detail/TEScrollSupport.h"
#include "engine/port/detail/TEPortScroll.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"

#include <algorithm>

namespace TextEngine {
namespace {

enum ScrollRefreshVerb : std::int64_t { kRefreshBefore = 0, kRefreshAfter = 1 };
constexpr int kCaretPlacementTries = 3;
constexpr std::int64_t kCaretViewMargin = 2;

std::int64_t RedrawMode(std::int64_t drawMode) {
    return drawMode == 1 ? 3 : drawMode;
}

bool DrawingAllowed(const Document* doc) {
    return (doc->attributes2 & kAttr2ExternalDrawing) != 0;
}

// The text in the shape (view coordinates) drawn again between the two scrollRefreshProc calls,
// its drawing origin moved by offset (may be null).
void RedrawShape(Document* doc, Shape shape, std::int64_t drawMode, const Point* offset) {
    if (drawMode != 0) {
        doc->hooks.scrollRefreshProc(doc, kRefreshBefore, shape);
        if (!IsEmptyShape(shape)) DrawText(doc, nullptr, 0, -1, shape, offset, RedrawMode(drawMode), false);
    }
    doc->hooks.scrollRefreshProc(doc, kRefreshAfter, shape);
}

// The position a view scrolled to by itself becomes the document's, as a scroll by the
// difference would make it (clamped, exact, the visual origin following unless the view scrolls
// itself); the position before stays as the previous one.
// Answers whether the position moved.
bool TakeScrollOrigin(Document* doc, const Point& origin) {
    const Point before = doc->currentScroll;
    const ScrollAxes amounts{before.h - origin.h, before.v - origin.v};
    const ScrollAxes applied =
        detail::MoveScrollPosition(doc, amounts, ScrollExact::kExact, ScrollExact::kExact);
    if (applied.h == 0 && applied.v == 0) return false;
    doc->previousScroll = before;
    return true;
}

// The visible bounds in port coordinates, inset by the drawing inset.
Rect PortScrollBounds(Document* doc) {
    Rect bounds{};
    GetShapeBounds(doc->visibleArea, &bounds);
    if (doc->attributes & kAttrScaledView) ScaleDrawRect(doc, &bounds);
    InsetRect(&bounds, doc->drawingInset, doc->drawingInset);
    OffsetRect(&bounds, doc->port.originH, doc->port.originV);
    return bounds;
}

// A port rectangle back in the visible area's coordinates (unscaled in a scaled view).
Rect ViewRect(Document* doc, Rect rect) {
    OffsetRect(&rect, -doc->port.originH, -doc->port.originV);
    if ((doc->attributes & kAttrScaledView) && doc->scaling.factor != 0) {
        for (std::int64_t* edge : {&rect.top, &rect.left, &rect.bottom, &rect.right})
            ScaleValue(-doc->scaling.factor, 0, edge);
    }
    return rect;
}

Rect MovePixels(Document* doc, const Rect& bounds, std::int64_t dh, std::int64_t dv, ScrollNotify notify) {
    if (notify == ScrollNotify::kYes) doc->hooks.scrollBitsProc(doc, dh, dv);
    const Rect exposed = PortScrollPixels(doc, bounds, dh, dv);
    if (notify == ScrollNotify::kYes) doc->hooks.scrollBitsProc(doc, 0, 0);
    return exposed;
}

std::int64_t ScaledDelta(const Document* doc, std::int64_t delta) {
    if (doc->scaling.factor != 0) ScaleValue(doc->scaling.factor, 0, &delta);
    return delta;
}

void PlaceCaretAt(Document* doc, const SelectionPoint& hit) {
    MemoryLock lock(doc->selection);
    SelectionPoint* points = lock.As<SelectionPoint>();
    points[0] = hit;
    if (GetRecordCount(doc->selection) > 1) points[1] = hit;
    doc->hooks.caretProc(doc, points, kCaretLocate);
}

// The caret put back at its remembered place in the view, moved inside the view when the line
// found there sticks out of it.
void KeepCaretViewPlace(Document* doc) {
    const Rect view = detail::VisibleScrollBounds(doc);
    for (int attempt = 0; attempt < kCaretPlacementTries; ++attempt) {
        const Point target{doc->visualOrigin.v + view.top + doc->caretViewOffset.v,
                           doc->visualOrigin.h + view.left + doc->caretViewOffset.h};
        SelectionPoint hit{};
        doc->hooks.pointToCharProc(doc, &target, 0, &hit);
        PlaceCaretAt(doc, hit);
        Rect caret{};
        GetCaretRect(doc->self, -1, &caret);
        if (caret.top - kCaretViewMargin < view.top) {
            doc->caretViewOffset.v += view.top - (caret.top - kCaretViewMargin);
        } else if (caret.bottom + kCaretViewMargin > view.bottom) {
            doc->caretViewOffset.v -= (caret.bottom + kCaretViewMargin) - view.bottom;
        } else {
            break;
        }
    }
}

}  // namespace

void RefreshAfterScroll(Document* doc, ScrollNotify notify, std::int64_t drawMode) {
    if (!doc) return;
    if (!DrawingAllowed(doc)) drawMode = 0;
    const detail::DrawingBracketScope bracket(doc);
    const std::int64_t dv = ScaledDelta(doc, doc->previousScroll.v - doc->currentScroll.v);
    const std::int64_t dh = ScaledDelta(doc, doc->previousScroll.h - doc->currentScroll.h);
    if (dv == 0 && dh == 0) return;
    const Rect bounds = PortScrollBounds(doc);
    const OwnedMemory exposed(NewShape(doc->globals->memory, nullptr));
    for (const auto& [h, v] : {std::pair{std::int64_t{0}, dv}, std::pair{dh, std::int64_t{0}}}) {
        if (h == 0 && v == 0) continue;
        const Rect strip = ViewRect(doc, MovePixels(doc, bounds, h, v, notify));
        AddRectToShape(exposed.Get(), &strip);
    }
    RedrawShape(doc, exposed.Get(), drawMode, nullptr);
    if (drawMode != 0 && HasCaret(doc)) RestoreCaretAfterScroll(doc);
}

void ScrollRegion(Document* doc, std::int64_t h, std::int64_t v, const Point* scrollOrigin,
                  const Point* extra, std::int64_t drawMode) {
    if (!doc) return;
    // Taking the origin hides the caret when it moves the position; it comes back below.
    const bool moved = scrollOrigin && TakeScrollOrigin(doc, *scrollOrigin);
    if (h == 0 && v == 0) {
        if (moved && HasCaret(doc)) RestoreCaretAfterScroll(doc);
        return;
    }
    Rect view{};
    GetShapeBounds(doc->visibleArea, &view);
    const OwnedMemory strips(NewShape(doc->globals->memory, nullptr));
    if (h != 0) {
        Rect strip = view;
        if (h > 0) strip.right = std::min(view.right, view.left + h);
        if (h < 0) strip.left = std::max(view.left, view.right + h);
        AddRectToShape(strips.Get(), &strip);
    }
    if (v != 0) {
        Rect strip = view;
        if (v > 0) strip.bottom = std::min(view.bottom, view.top + v);
        if (v < 0) strip.top = std::max(view.top, view.bottom + v);
        AddRectToShape(strips.Get(), &strip);
    }
    const detail::DrawingBracketScope bracket(doc);
    RedrawShape(doc, strips.Get(), DrawingAllowed(doc) ? drawMode : 0, extra);
    if (HasCaret(doc)) RestoreCaretAfterScroll(doc);
}

void RestoreCaretAfterScroll(Document* doc) {
    if (!doc || !HasCaret(doc) || !IsDocumentActive(doc)) return;
    if (doc->docInfo.flags & kDocInfoCaretKeepsViewPlace) KeepCaretViewPlace(doc);
    MemoryLock lock(doc->selection);
    doc->hooks.caretProc(doc, lock.As<SelectionPoint>(), kCaretShowIfHidden);
}

}  // namespace TextEngine
