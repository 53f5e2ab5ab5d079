#pragma once
// Rectangle primitives shared by the shape algebra, hit testing, drawing and pagination, and the
// scaling of document coordinates by a document's scale factor (zoom, printing, embedded texts).
//
// Rectangles are half open (see TEGeometry.h). Results that could leave the 64-bit range are held
// at its limits, so no coordinate arithmetic here overflows.

#include "engine/core/TEGeometry.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LineRecord;

// Left and right move by dh, top and bottom by dv.
void OffsetRect(Rect* rect, std::int64_t dh, std::int64_t dv);
// left += dh, right -= dh, top += dv, bottom -= dv (negative amounts grow the rectangle).
void InsetRect(Rect* rect, std::int64_t dh, std::int64_t dv);
// No area: top not above bottom or left not before right.
bool IsEmptyRect(const Rect* rect);
// top = bottom and left = right.
bool IsPointRect(const Rect* rect);

// Whether a and b share area. With one of them null the other is copied to out (when given) and
// the answer is true (both null: true, out untouched). When they do not meet, out is untouched;
// otherwise out (may be a or b, or null) gets the intersection.
bool SectRect(const Rect* a, const Rect* b, Rect* out);
// Whether a and b overlap vertically and overlap or abut horizontally. out (may be null) gets the
// vertical overlap and the horizontal overlap, or, for rectangles side by side, the shared edge
// as a zero-width rectangle.
bool TouchRect(const Rect* a, const Rect* b, Rect* out);
// The smallest rectangle holding a and b; a point a gives b, an empty b gives a. out may be a or b.
void UnionRect(const Rect* a, const Rect* b, Rect* out);
// As UnionRect, except that b is left out only when it is a point: line and page extents grow by
// zero-height line rectangles.
void UnionExtent(const Rect* a, const Rect* b, Rect* out);
// Whether inner lies within outer (edges may coincide).
bool RectContainsRect(const Rect* outer, const Rect* inner);
// The half-open test.
bool PointInRect(const Point* point, const Rect* rect);
// The rectangle scaled (ScaleRect without offset, when scaling is given), then inset by inset
// (its h horizontally, its v vertically, when given), then the half-open test.
bool PointInRectScaled(const Point* point, const Rect* rect, const Point* inset,
                       const ScalingRecord* scaling);
// out.h = the smaller of |right - h| and |left - h|; out.v likewise with bottom and top.
void DistanceToRect(const Point* point, const Rect* rect, Point* out);

// Stores the parts of rect outside cut (at most four: above, below, left, right) into pieces from
// index first on and answers the new count. pieces must have room for first + 4 rectangles. The
// caller makes sure the rectangles overlap.
std::int64_t SubtractRectPieces(const Rect* rect, const Rect* cut, Rect* pieces, std::int64_t first);

// The union (UnionRect) of the rectangles of the line records from lines on through the first that
// ends a line (flag 0x8000; the end record of a line list has it too); out starts as a zero
// rectangle.
void VisualLineBounds(const LineRecord* lines, Rect* out);

inline constexpr std::int64_t kClampedCoordinateLimit = 16380;
// value limited to -16380 .. 16380.
std::int64_t ClampCoordinate(std::int64_t value);
// Exchanges a and b so that a <= b.
void OrderPair(std::int64_t* a, std::int64_t* b);
// |value|; the most negative value answers the largest positive one.
std::int64_t AbsValue(std::int64_t value);

// Scaling by a scale factor (its low 32 bits: numerator in the high half, denominator in the low
// half; 0 no scaling; negative: divide by the ratio of the negated factor). A value is scaled
// around the origin, which takes the value's sign.
void ScaleValue(std::int64_t factor, std::int64_t origin, std::int64_t* value);
void ScaleFloat(std::int64_t factor, float* value, float origin);
// ScaleValue on a widened copy; the result is held to the 16-bit range.
void ScaleShort(std::int64_t factor, std::int64_t origin, std::int16_t* value);
// h around the origin's h, v around its v. With an offset (may be null) the point first loses the
// offset, and the offset, scaled around 0, is added back afterwards.
void ScalePoint(const ScalingRecord* scaling, const Point* offset, Point* point);
// ScalePoint on the top-left and the bottom-right corner.
void ScaleRect(const ScalingRecord* scaling, const Point* offset, Rect* rect);
// out = source moved by offset (may be null), then scaled with that offset when scaling is given.
void OffsetScaleRect(const ScalingRecord* scaling, const Rect* source, Rect* out, const Point* offset);
// Scales rect by numerator / denominator around the origin of the document's port record.
void ScaleRectByFactor(const Document* doc, Rect* rect, std::int64_t numerator, std::int64_t denominator);
// The rectangle scaled with the document's scaling when the scaled-view attribute is set.
void ScaleDrawRect(const Document* doc, Rect* rect);

// A whole number of points converted to whole device units of the document's port, and back.
std::int64_t WholePointsToDevice(const Document* doc, std::int64_t value);
std::int64_t WholeDeviceToPoints(const Document* doc, std::int64_t value);

// The scale factor numerator / denominator (both taken as signed 16-bit values).
std::int64_t MakeScaleFactor(std::int64_t numerator, std::int64_t denominator);

}  // namespace TextEngine
