#pragma once
// Regions and edge lists: a byte reference holding the size of the rectangle its points were made
// for, a point count and point pairs {v, h}, each pair one edge. While a drawing state has an
// edge list installed, the outlines of drawn objects are recorded into it instead of painted.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct PortRecord;

// The header in front of a region's points.
struct RegionHeader {
    std::int16_t referenceWidth = 0;
    std::int16_t referenceHeight = 0;
    std::int16_t reserved = 0;
    std::int16_t pointCount = 0;
};
static_assert(sizeof(RegionHeader) == 8);

// Outline kinds of RecordRectOutline (the first element types).
enum OutlineKind : std::int64_t {
    kOutlineRect = 0,
    kOutlineRoundRect = 1,
    kOutlineOval = 2,
    kOutlineNone = 3
};

// A new region of no points made for a rectangle of width x height.
MemoryRef NewRegion(MemoryGlobals* memory, std::int64_t width, std::int64_t height);
RegionHeader GetRegionHeader(MemoryRef region);
// Point index of the region (0 to pointCount - 1); zeros outside.
Point GetRegionPoint(MemoryRef region, std::int64_t index);
// Whether the region's bytes hold the points its header counts.
bool RegionIsWhole(MemoryRef region);

// Installs a new edge list for rect's size in state (a list already installed is disposed of).
void BeginEdgeRecording(MemoryGlobals* memory, const Rect& rect, PortRecord* state);
// Detaches and answers the installed list (null when none).
MemoryRef TakeEdgeList(PortRecord* state);
// The reference size of the list (outWidth, outHeight may be null).
void GetEdgeListSize(MemoryRef list, std::int64_t* outWidth, std::int64_t* outHeight);
// Adds the edge a-b (two points).
void AppendEdge(MemoryRef list, const Point& a, const Point& b);

// With an edge list installed, the edge from *pen to point; *pen becomes point.
void RecordLineTo(PortRecord* state, Point* pen, const Point& point);
// Without an edge list the rectangle's outline is painted through the document's port; with one,
// unless kind is kOutlineNone, the closed outline of {top, left, bottom - pen, right - pen} is
// appended as four edges: top, right, bottom, left side.
void RecordRectOutline(Document* doc, PortRecord* state, const Rect& rect, std::int64_t value,
                       std::int64_t kind, std::int64_t penWidth);
// Paints the rectangle through the document's port unless edges are being recorded.
void PaintRectUnlessRecording(Document* doc, PortRecord* state, const Rect& rect);
// The region's edges scaled from its reference size to destination and moved to its top-left,
// appended to the installed edge list. Nothing for an empty reference size or fewer than two
// points.
void RecordRegionEdges(PortRecord* state, MemoryRef region, const Rect& destination);

}  // namespace TextEngine
