#pragma once
// Shapes: the engine's region type. A shape is a memory reference of Rect records whose record 0
// is the bounding rectangle of records 1..n (the components). The visible, page and exclusion
// areas, the highlight, the regions exposed by scrolling and drawing clips are shapes.
//
// Shapes carry the memory tag current when they are made. Operations on empty shapes return at
// once; memory failures unwind to the caller's failure frame. A null shape counts as empty.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <vector>

class KVRectArray;

namespace TextEngine {

struct Document;

using Shape = MemoryRef;

inline constexpr std::int16_t kShapeInitialRecords = 2;
inline constexpr std::int16_t kShapeGrowBy = 8;

// Making, setting and reading.
// A new shape holding the rectangle, or no rectangle (2 zero records) for null.
Shape NewShape(MemoryGlobals* globals, const Rect* rect);
// Two records, both the rectangle (or zero for null).
void SetShapeRect(Shape shape, const Rect* rect);
// Record 0 becomes the union of the components; fewer than 2 records become 2 zero records.
void RecomputeShapeBounds(Shape shape);
void DisposeShape(Shape shape);
// Fewer than 2 records, or empty bounds.
bool IsEmptyShape(Shape shape);
// The same number of records with the same bytes.
bool EqualShapes(Shape a, Shape b);
// Record 0 (a zero rectangle for a null shape).
void GetShapeBounds(Shape shape, Rect* out);
// Number of components (records minus 1; 0 for a null shape).
std::int64_t ShapeRectCount(Shape shape);
// The components that have area, or the bounds alone for a shape of one record (none for a
// null shape).
std::vector<Rect> ShapeComponents(Shape shape);
// Replaces to's records with a copy of from's.
void CopyShape(Shape from, Shape to);

// Adding rectangles.
// Adds the rectangle, united into a component that can take it (see FindMergeableRect) or
// appended, then normalises the shape. An empty rectangle changes nothing.
void AddRectToShape(Shape shape, const Rect* rect);
// Index (from 1) of the component that can take the rectangle: a first component without area,
// one that contains it, or one with the same left and right that shares a horizontal edge line
// with it, or the same top and bottom and a vertical edge line; 0 when none. components points
// to component 1 (count of them).
std::int64_t FindMergeableRect(const Rect* components, std::int64_t count, const Rect* rect);
// Unites every component that another can take into it, recomputes the bounds and sorts the
// components by top.
void NormalizeShape(Shape shape);
// Adds the rectangle keeping the components disjoint.
void UnionRectWithShape(Shape shape, const Rect* rect);
// The pieces of a united with b without overlap (at most 9) into pieces; answers their count.
std::int64_t SplitRectUnion(const Rect* a, const Rect* b, Rect* pieces);

// Index (from 1) of the first component that shares area with the rectangle (SectRect), 0 when
// none; out (may be null) gets the intersection.
std::int64_t FirstIntersectingRect(Shape shape, const Rect* rect, Rect* out);
// The same with the touching test (TouchRect): components that abut the rectangle count.
std::int64_t FirstTouchingRect(Shape shape, const Rect* rect, Rect* out);
// Whether a and b share area; with out (may be null) the union of all pairwise intersections.
bool IntersectShapes(Shape a, Shape b, Shape out);
// out = minuend minus subtrahend. out may be the minuend.
void SubtractShape(Shape subtrahend, Shape minuend, Shape out);
// The parts of minuend outside subtrahend into pieces (room for 4); answers their count, 0 when the
// rectangles do not overlap and -1 when the subtrahend covers the minuend (equal rectangles too).
std::int64_t SubtractRect(const Rect* minuend, const Rect* subtrahend, Rect* pieces);

// Moving and scaling.
// Every record, bounds included, moves by (h, v).
void OffsetShape(Shape shape, std::int64_t h, std::int64_t v);
// Every outer edge of every component moves inwards (negative: outwards); an edge that meets
// another component's opposite edge stays. The bounds are left as they were.
void InsetShape(Shape shape, std::int64_t h, std::int64_t v);
// Every record scaled (ScaleRect), then the bounds recomputed.
void ScaleShape(Shape shape, const ScalingRecord* scaling);
// Scales around the origin of the document's port record by whole / fraction (the scale factor
// with whole in its high half and fraction in its low half).
void ScaleShapeAbout(const Document* doc, Shape shape, std::int64_t whole, std::int64_t fraction);

// Hit tests.
// Index (from 1) of the first component that shares area with the rectangle moved by offset {v, h}
// (may be null); out (may be null) gets that intersection. 0 when none.
std::int64_t FindRectInShape(Shape shape, const Rect* rect, const Point* offset, Rect* out);
// Index (from 1) of the first component that holds point minus offset (may be null), each
// component scaled by scaling (may be null) and inset by slop (may be null) first; 0 when none.
std::int64_t PointInShape(Shape shape, const Point* point, const Point* offset, const Point* slop,
                          const ScalingRecord* scaling);

enum ShapeClass : std::uint32_t {
    kShapeHasComponents = 0x01,
    kShapeUnevenHeights = 0x02,
    kShapeStartsAbovePrevious = 0x04,
    kShapeOverlapsPrevious = 0x08,
    kShapeHasEmptyComponent = 0x10,
    kShapeAllClasses = 0x1F,
};
// The ShapeClass bits of the shape; 0 for fewer than 2 components.
std::uint32_t ClassifyShape(Shape shape);

// Line builder geometry.
// Fits a line rectangle (moved by minus offset, may be null) into the run of vertically touching
// components from *index on: left and right become the components', narrowed down the run until
// the height suffices. *index gets the component reached; answers whether height and width fit.
bool FitRectInShapeColumn(Shape shape, Rect* lineRect, std::int64_t minWidth, std::int64_t* index,
                          const Point* offset);
// The spans of the line rectangle that the document's exclusion rectangles cover (except those
// that an anchored exclusion ties to textOffset; its rectangle index is the record index in the
// exclusion shape, 1 for the first component), for the line builder. spans is a plain list of
// Rect records, not a shape with bounds: the spans sorted by left, then a sentinel record (top =
// bottom = 0x7FFFFFFF - line top, left = right = line right + 1). lineRect is narrowed where a free
// part beside a span would be narrower than minWidth; *nextPosition gets the lowest bottom of the
// exclusions met (0x7FFFFFFF - line top when none). Answers the number of spans; 0, with spans and
// *nextPosition untouched, when the exclusion area is empty or misses the line.
std::int64_t ExclusionSpans(const Document* doc, Rect* lineRect, std::int64_t minWidth,
                            std::int64_t* nextPosition, std::int64_t textOffset, Shape spans);
inline constexpr std::int64_t kExclusionSentinelBase = 0x7FFFFFFF;

// Text and drawing over shapes.
// ranges (OffsetRange records) becomes the text ranges whose line segments lie in the shape: for
// each segment whose rectangle, shrunk by 1 on each side, meets a component, from the segment's
// start (or the hit-tested offset where the meeting part begins inside it) to its end (likewise);
// a range that starts where the previous one ended extends it. Blocks are laid out on the way.
void VisibleTextRanges(MemoryRef document, Shape shape, MemoryRef ranges);
// DrawShapeRects (painting a shape's components through eraseProc) is in engine/draw/TEDraw.h.

// Platform rectangle lists for clipping.
// Every component within clip (may be null: all), moved by (h, v), scaled (when scaling is given)
// and inset by inset on every side (when nonzero), added to list.
void ShapeToRectList(Shape shape, std::int64_t h, std::int64_t v, const ScalingRecord* scaling,
                     std::int64_t inset, const Rect* clip, KVRectArray* list);
// The visible pages, moved by the port origin minus the visual origin (and scaled when scaling is
// given), as list: without repeating pages the page area's rectangles; with repeating pages those
// of the repeat that holds the visible area's top, with each page's rectangle within its margins
// (pageMarginsProc), and of each following repeat that begins within the visible area.
void PageClipRects(Document* doc, const ScalingRecord* scaling, KVRectArray* list);
// The exclusion area, moved by the port origin minus the visual origin, into list when it meets the
// visible area; answers whether the list is empty.
bool ExclusionClipRects(const Document* doc, const ScalingRecord* scaling, KVRectArray* list);

// 16-bit rectangles.
void ShortRectToRect(const ShortRect* source, Rect* out);
// source moved by offset (may be null), each side held to the 16-bit range.
void RectToShortRect(const Rect* source, ShortRect* out, const Point* offset);
// Each side scaled (ScaleShort) around the scaling record's origin.
void ScaleShortRect(const ScalingRecord* scaling, ShortRect* rect);

}  // namespace TextEngine
