/*
 * Builds lists of edges, kept as one run of bytes with a header in front, and sends outlines
 * either into such a list or to the port. The edgeList field of the PortRecord decides which:
 * BeginEdgeRecording sets it, the recording functions append while it is set, and TakeEdgeList
 * ends the recording. Only the size of the reference rectangle is kept, not its place, so
 * RecordRegionEdges takes points as measured from its top-left corner and can replay them at
 * another size and position.
 */
#include "engine/embed/TEEdgeList.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEPortRecord.h"
#include "engine/port/detail/TEPortEmbed.h"

#include <cstring>

namespace TextEngine {
namespace {

constexpr std::int16_t kEdgeListGrowBy = 32;
constexpr std::int64_t kPointBytes = sizeof(Point);

std::int64_t ScaleCoordinate(std::int64_t value, std::int64_t to, std::int64_t from) {
    if (to == from || from == 0) return value;
    // Multiplying first keeps the fraction: 5 scaled from 10 to 25 is 125 / 10 = 12, while
    // dividing first would give 0.
    return value * to / from;
}

}  // namespace

MemoryRef NewRegion(MemoryGlobals* memory, std::int64_t width, std::int64_t height) {
    MemoryRef region = NewMemory(memory, 1, sizeof(RegionHeader), kEdgeListGrowBy, ClearMode::kClear);
    RegionHeader header;
    header.referenceWidth = static_cast<std::int16_t>(width);
    header.referenceHeight = static_cast<std::int16_t>(height);
    MemoryLock lock(region);
    std::memcpy(lock.Data(), &header, sizeof(header));
    return region;
}

RegionHeader GetRegionHeader(MemoryRef region) {
    RegionHeader header;
    // Null or too few bytes give a header of zeros, so callers see no points and no size.
    if (region == nullptr || GetRecordCount(region) < static_cast<std::int64_t>(sizeof(header)))
        return header;
    MemoryLock lock(region);
    std::memcpy(&header, lock.Data(), sizeof(header));
    return header;
}

bool RegionIsWhole(MemoryRef region) {
    const RegionHeader header = GetRegionHeader(region);
    return header.pointCount >= 0 &&
           GetByteSize(region) >= static_cast<std::int64_t>(sizeof(header)) + header.pointCount * kPointBytes;
}

Point GetRegionPoint(MemoryRef region, std::int64_t index) {
    Point point;
    const RegionHeader header = GetRegionHeader(region);
    // The index is tested first: for a null region pointCount is 0, and RegionIsWhole is not
    // asked.
    if (index < 0 || index >= header.pointCount || !RegionIsWhole(region)) return point;
    MemoryLock lock(region);
    std::memcpy(&point, lock.As<std::uint8_t>() + sizeof(header) + index * kPointBytes, sizeof(point));
    return point;
}

void BeginEdgeRecording(MemoryGlobals* memory, const Rect& rect, PortRecord* state) {
    state->edgeList = DisposeMemoryIfAny(state->edgeList);
    state->edgeList = NewRegion(memory, rect.right - rect.left, rect.bottom - rect.top);
}

MemoryRef TakeEdgeList(PortRecord* state) {
    MemoryRef list = state->edgeList;
    // The caller owns the list from here on. Clearing the field sends later outlines to the port
    // again and keeps the next BeginEdgeRecording from disposing of the taken list.
    state->edgeList = nullptr;
    return list;
}

void GetEdgeListSize(MemoryRef list, std::int64_t* outWidth, std::int64_t* outHeight) {
    const RegionHeader header = GetRegionHeader(list);
    if (outWidth) *outWidth = header.referenceWidth;
    if (outHeight) *outHeight = header.referenceHeight;
}

void AppendEdge(MemoryRef list, const Point& a, const Point& b) {
    const Point points[2] = {a, b};
    auto* bytes = static_cast<std::uint8_t*>(AppendRecords(list, sizeof(points), ClearMode::kKeep));
    std::memcpy(bytes, points, sizeof(points));
    UnlockMemory(list);
    // The pointer from AppendRecords addresses the new points, so a second lock is taken to reach
    // the header. The count goes up only after the points are in place.
    MemoryLock lock(list);
    auto* header = lock.As<RegionHeader>();
    header->pointCount = static_cast<std::int16_t>(header->pointCount + 2);
}

void RecordLineTo(PortRecord* state, Point* pen, const Point& point) {
    if (state->edgeList) AppendEdge(state->edgeList, *pen, point);
    *pen = point;
}

void RecordRectOutline(Document* doc, PortRecord* state, const Rect& rect, std::int64_t, std::int64_t kind,
                       std::int64_t penWidth) {
    if (state->edgeList == nullptr) {
        PortFrameRect(doc, rect, penWidth);
        return;
    }
    if (kind == kOutlineNone) return;
    // Right and bottom move in by the pen: a rectangle 100 wide and 50 high at 0, 0 with a pen of
    // 1 gets sides at h 99 and v 49.
    const std::int64_t bottom = rect.bottom - penWidth;
    const std::int64_t right = rect.right - penWidth;
    const Point topLeft{rect.top, rect.left};
    const Point topRight{rect.top, right};
    const Point bottomRight{bottom, right};
    const Point bottomLeft{bottom, rect.left};
    AppendEdge(state->edgeList, topLeft, topRight);
    AppendEdge(state->edgeList, topRight, bottomRight);
    AppendEdge(state->edgeList, bottomRight, bottomLeft);
    AppendEdge(state->edgeList, bottomLeft, topLeft);
}

void PaintRectUnlessRecording(Document* doc, PortRecord* state, const Rect& rect) {
    if (state->edgeList == nullptr) PortPaintRect(doc, rect);
}

void RecordRegionEdges(PortRecord* state, MemoryRef region, const Rect& destination) {
    const RegionHeader header = GetRegionHeader(region);
    if (header.referenceWidth == 0 || header.referenceHeight == 0 || header.pointCount < 2) return;
    if (state->edgeList == nullptr || !RegionIsWhole(region)) return;
    const std::int64_t width = destination.right - destination.left;
    const std::int64_t height = destination.bottom - destination.top;
    // With a reference of 100 x 50 and a destination at top 10, left 20, 200 wide and 100 high,
    // the point v 25, h 40 lands at v 60, h 100.
    auto place = [&](const Point& p) {
        return Point{ScaleCoordinate(p.v, height, header.referenceHeight) + destination.top,
                     ScaleCoordinate(p.h, width, header.referenceWidth) + destination.left};
    };
    // Points are taken in pairs; an odd last point has no partner and is left out.
    for (std::int64_t i = 0; i + 1 < header.pointCount; i += 2)
        AppendEdge(state->edgeList, place(GetRegionPoint(region, i)), place(GetRegionPoint(region, i + 1)));
}

}  // namespace TextEngine
