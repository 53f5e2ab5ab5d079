/*
 * Puts plain functions over rectangle lists, and converts between Rect, which holds whole-number
 * edges, and PlatformRect, which holds an origin and a size in doubles. The list functions pass
 * the work on to RectList and KVRectArray. ClipBoundsToShape joins the conversions: it cuts a
 * rectangle to the painter's clip, rounds it and stores it in a shape.
 */
#include "engine/port/detail/TEPortRectList.h"

#include "engine/shape/TERect.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <cmath>
#include <limits>
#include <memory>

namespace TextEngine {

// The caller owns the list and gives it back through DisposeRectList.
RectList* NewRectList() {
    return std::make_unique<RectList>().release();
}

void DisposeRectList(RectList* list) {
    std::unique_ptr<RectList> owned(list);
}

void SetRectList(RectList* list, const PlatformRect& rect) {
    list->Clear();
    list->AddRect(rect);
}

void AddRectToRectList(RectList* list, const PlatformRect& rect) {
    list->AddRect(rect);
}

// The result is computed before it is assigned, so out may be the same list as a or b.
void IntersectRectLists(const RectList* a, const RectList* b, RectList* out) {
    *out = KVRectArray::Intersect(*a, *b);
}

void AppendRectList(const RectList* a, const RectList* b, RectList* out) {
    *out = KVRectArray::Union(*a, *b);
}

void SubtractRectLists(const RectList* a, const RectList* b, RectList* out) {
    *out = KVRectArray::Subtract(*a, *b);
}

bool RectListIsEmpty(const RectList* list) {
    return !list || list->IsEmpty();
}

void ClearRectList(RectList* list) {
    list->Clear();
}

void CopyRectList(const RectList* from, RectList* to) {
    if (from != to) to->Copy(*from);
}

void OffsetRectList(RectList* list, double dx, double dy) {
    list->Offset(dx, dy);
}

// Takes the vertical distance first, unlike OffsetRectList: (5, 2) here is (2, 5) there.
void OffsetRectListVH(RectList* list, double dy, double dx) {
    list->Offset(dx, dy);
}

PlatformRect RectListBounds(const RectList* list) {
    return list ? list->GetBounds() : PlatformRect{};
}

// The offset moves the origin and leaves the size alone; null means no offset. With left 10, right
// 30 and h 5, x is 15 and the width 20.
PlatformRect EngineRectToCGRect(const Rect* rect, const Point* offset) {
    const double h = offset ? static_cast<double>(offset->h) : 0.0;
    const double v = offset ? static_cast<double>(offset->v) : 0.0;
    return {static_cast<double>(rect->left) + h, static_cast<double>(rect->top) + v,
            static_cast<double>(rect->right) - static_cast<double>(rect->left),
            static_cast<double>(rect->bottom) - static_cast<double>(rect->top)};
}

namespace {

// Nearest whole number, halves away from zero; held to the 64-bit range (NaN gives 0).
std::int64_t RoundToWhole(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9.2e18;  // inside the 64-bit range
    // The limits are tested before llround, whose result is unspecified for a value outside its
    // range.
    if (value >= kLimit) return static_cast<std::int64_t>(kLimit);
    if (value <= -kLimit) return static_cast<std::int64_t>(-kLimit);
    return static_cast<std::int64_t>(std::llround(value));
}

}  // namespace

// Without a clip the whole device is the box, mapped back through the inverse transform into the
// painter's own coordinates: under a scale of 2, a device 200 wide gives a box 100 wide. Answers
// false, leaving out unset, when there is neither painter nor device.
bool ClipBoundingBox(void* context, PlatformRect* out) {
    auto* painter = static_cast<QPainter*>(context);
    if (!painter) return false;
    QRectF box;
    if (painter->hasClipping()) {
        box = painter->clipBoundingRect();
    } else if (const QPaintDevice* device = painter->device()) {
        box =
            painter->combinedTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
    } else {
        return false;
    }
    *out = {box.x(), box.y(), box.width(), box.height()};
    return true;
}

// Rounds the edges rather than the size, so rectangles that share an edge still share it
// afterwards. With x 0.4 and width 1.2 the edges 0.4 and 1.6 become 0 and 2.
void RoundCGRect(const PlatformRect& rect, Rect* out) {
    const PlatformRect r = KVRectArray::Standardize(rect);
    *out = {RoundToWhole(r.y), RoundToWhole(r.x), RoundToWhole(r.y + r.height), RoundToWhole(r.x + r.width)};
}

void ClipBoundsToShape(const PlatformRect& rect, Shape shape, void* context) {
    PlatformRect clipped = rect;
    PlatformRect box;
    if (ClipBoundingBox(context, &box)) clipped = KVRectArray::Intersection(rect, box);
    Rect rounded{};
    RoundCGRect(clipped, &rounded);
    // A sliver can become empty by rounding alone: edges 0 and 0.3 both give 0, and the shape then
    // gets null.
    SetShapeRect(shape, IsEmptyRect(&rounded) ? nullptr : &rounded);
}

}  // namespace TextEngine
