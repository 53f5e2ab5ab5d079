#pragma once
// The drawing port's rectangle lists: lists of non-overlapping rectangles {x, y, width, height}
// in points that hold update and clip areas (a port record keeps them as opaque pointers). They
// are KVRectArray values; these procedures are the port's interface to them and to the
// conversions between engine and platform rectangles.

#include "Common/Graphics/KVGeometry.h"
#include "Common/Graphics/KVRectArray.h"
#include "engine/core/TEGeometry.h"
#include "engine/shape/TEShape.h"

#include <cstdint>

namespace TextEngine {

using PlatformRect = KVGenericRect<double>;
using RectList = KVRectArray;

// A new empty list; the caller releases it with DisposeRectList.
RectList* NewRectList();
// Releases a list made by NewRectList (null: nothing).
void DisposeRectList(RectList* list);

// Empties the list and adds the rectangle.
void SetRectList(RectList* list, const PlatformRect& rect);
// Adds the rectangle's area, keeping the rectangles disjoint (a contained rectangle adds nothing).
void AddRectToRectList(RectList* list, const PlatformRect& rect);
// out = a intersected with b; out may be a or b.
void IntersectRectLists(const RectList* a, const RectList* b, RectList* out);
// out = a united with b; out may be a or b.
void AppendRectList(const RectList* a, const RectList* b, RectList* out);
// out = a minus b; out may be a or b.
void SubtractRectLists(const RectList* a, const RectList* b, RectList* out);
// True for an empty or null list.
bool RectListIsEmpty(const RectList* list);
void ClearRectList(RectList* list);
void CopyRectList(const RectList* from, RectList* to);
// Moves every rectangle by dx horizontally and dy vertically.
void OffsetRectList(RectList* list, double dx, double dy);
// The same with the vertical amount first.
void OffsetRectListVH(RectList* list, double dy, double dx);
// The union of the list's rectangles; the zero rectangle for an empty list.
PlatformRect RectListBounds(const RectList* list);

// x = left + offset.h, y = top + offset.v, width = right - left, height = bottom - top (offset may
// be null).
PlatformRect EngineRectToCGRect(const Rect* rect, const Point* offset);
// Each side of the platform rectangle rounded to the nearest whole number (halves away from zero).
void RoundCGRect(const PlatformRect& rect, Rect* out);
// The clip bounding box of context (a QPainter) in its user coordinates: its clip when one is
// set, else the whole device. False without a painter.
bool ClipBoundingBox(void* context, PlatformRect* out);
// rect intersected with the clip bounding box of context (a QPainter, or null for no clip),
// rounded, becomes the shape's only rectangle (or none when they do not meet).
void ClipBoundsToShape(const PlatformRect& rect, Shape shape, void* context);

}  // namespace TextEngine
