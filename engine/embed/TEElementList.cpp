/*
 * Walks a packed list of drawing elements and draws or records them inside a destination
 * rectangle. DrawElementList copies the header and then the elements out of the locked bytes, and
 * has PlaceElementRect turn each stored rectangle into a placed one before acting on the element's
 * type. PlaceElementRect moves the rectangle by the destination's top left corner, then lets
 * PlaceOnAxis scale and pin the axes that were asked for, with one AxisRule per axis so both share
 * the same arithmetic. A pen width element affects the outlines after it, so the order of the list
 * matters.
 */
#include "engine/embed/TEElementList.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEPortRecord.h"
#include "engine/embed/TEEdgeList.h"
#include "engine/port/detail/TEPortEmbed.h"

#include <cstring>

namespace TextEngine {
namespace {

constexpr std::int64_t kHeaderBytes = sizeof(ElementListHeader);
constexpr std::int64_t kElementBytes = sizeof(ElementRecord);
constexpr std::int64_t kLastOutlineType = 3;
constexpr std::uint16_t kLowByte = 0x00FF;

// The rules of one axis: the edges of the rectangle on that axis and the flags that steer them.
struct AxisRule {
    std::int64_t Rect::*nearEdge;
    std::int64_t Rect::*farEdge;
    std::uint16_t keep;
    std::uint16_t farAtFar;
    std::uint16_t nearAtNear;
};

constexpr AxisRule kHorizontal{&Rect::left, &Rect::right, kElementKeepHorizontal, kElementRightAtRight,
                               kElementLeftAtLeft};
constexpr AxisRule kVertical{&Rect::top, &Rect::bottom, kElementKeepVertical, kElementBottomAtBottom,
                             kElementTopAtTop};

// Multiplies before dividing, so the fraction is lost only once, at the end. With origin 10, value
// 30 and a change from 100 to 200 the result is 10 + 20 * 200 / 100 = 50. A reference size of zero
// leaves the value alone instead of dividing by it.
std::int64_t ScaleAround(std::int64_t value, std::int64_t origin, std::int64_t to, std::int64_t from) {
    if (from == 0 || to == from) return value;
    return origin + (value - origin) * to / from;
}

void PlaceOnAxis(const AxisRule& axis, std::uint16_t flags, std::int64_t to, std::int64_t from,
                 const Rect& destination, Rect* rect) {
    // Scaling comes first and pinning last, so a pinned edge overrides whatever scaling gave it.
    // For a destination from 100 to 300, a reference size of 100 and edges at 110 and 150, plain
    // scaling gives 120 and 200.
    if ((flags & axis.keep) == 0) {
        if (flags & kElementScaleFarEdge) {
            // Only the length is scaled here and the near edge stays put: edges 110 and 150 at
            // double size become 110 and 190.
            rect->*axis.farEdge = ScaleAround(rect->*axis.farEdge, rect->*axis.nearEdge, to, from);
        } else {
            rect->*axis.nearEdge = ScaleAround(rect->*axis.nearEdge, destination.*axis.nearEdge, to, from);
            rect->*axis.farEdge = ScaleAround(rect->*axis.farEdge, destination.*axis.nearEdge, to, from);
        }
    }
    if (flags & axis.farAtFar) rect->*axis.farEdge = destination.*axis.farEdge;
    if (flags & axis.nearAtNear) rect->*axis.nearEdge = destination.*axis.nearEdge;
}

// A region kept as an element's payload, copied into a reference of its own for recording.
void RecordPayloadRegion(Document* doc, PortRecord* state, const std::uint8_t* payload, std::int64_t bytes,
                         const Rect& rect) {
    // Regions have an effect only while edges are being recorded, and a payload too short for a
    // region header is passed over.
    if (bytes < static_cast<std::int64_t>(sizeof(RegionHeader)) || state->edgeList == nullptr) return;
    MemoryRef region = NewMemoryFromBytes(doc->globals->memory, payload, 1, bytes);
    RecordRegionEdges(state, region, rect);
    DisposeMemory(region);
}

}  // namespace

Rect PlaceElementRect(const ElementRecord& element, const ElementListHeader& header, const Rect& destination,
                      ScaleAxis horizontally, ScaleAxis vertically) {
    Rect rect{element.rect.top + destination.top, element.rect.left + destination.left,
              element.rect.bottom + destination.top, element.rect.right + destination.left};
    if (horizontally == ScaleAxis::kYes)
        PlaceOnAxis(kHorizontal, element.flags, destination.right - destination.left, header.referenceWidth,
                    destination, &rect);
    if (vertically == ScaleAxis::kYes)
        PlaceOnAxis(kVertical, element.flags, destination.bottom - destination.top, header.referenceHeight,
                    destination, &rect);
    return rect;
}

void DrawElementList(Document* doc, PortRecord* state, MemoryRef list, const Rect& destination,
                     ScaleAxis horizontally, ScaleAxis vertically, ClipToDestination clip) {
    if (list == nullptr || GetByteSize(list) < kHeaderBytes) return;
    if (clip == ClipToDestination::kYes)
        ReleaseClipBounds(ClipToRect(doc, destination, ClipIntersect::kYes, ClipKeepOld::kNo));
    const std::int64_t total = GetByteSize(list);
    MemoryLock lock(list);
    const auto* bytes = lock.As<std::uint8_t>();
    ElementListHeader header;
    // Header and elements are copied out because element sizes are arbitrary byte counts, so a
    // record may start at an unaligned address.
    std::memcpy(&header, bytes, sizeof(header));
    std::int64_t penWidth = 1;
    std::int64_t at = kHeaderBytes;
    for (std::int64_t i = 0; i < header.elementCount; ++i) {
        if (at + kElementBytes > total) return;
        ElementRecord element;
        std::memcpy(&element, bytes + at, sizeof(element));
        // The lower bound makes each step move forward past the fixed part, and the upper bound
        // keeps the payload inside the list. In a list of 64 bytes the first element starts at 8,
        // so a size of 56 fits and a size of 60 ends the drawing.
        if (element.size < kElementBytes || element.size > total - at) return;
        const Rect rect = PlaceElementRect(element, header, destination, horizontally, vertically);
        if (element.type >= 0 && element.type <= kLastOutlineType) {
            // The whole low byte must equal 1, so the placement bits in the high byte do not
            // disturb the test, while a low byte of 3 paints instead of outlining.
            if ((element.flags & kLowByte) == kElementRecordOutline)
                RecordRectOutline(doc, state, rect, element.value, element.type, penWidth);
            else
                PaintRectUnlessRecording(doc, state, rect);
        } else if (element.type == kElementRegion) {
            RecordPayloadRegion(doc, state, bytes + at + kElementBytes, element.size - kElementBytes, rect);
        } else if (element.type == kElementLine && state->edgeList) {
            AppendEdge(state->edgeList, Point{rect.top, rect.left}, Point{rect.bottom, rect.right});
        } else if (element.type == kElementPenWidth) {
            penWidth = rect.top;
        }
        // Types without a branch above draw nothing but are still stepped over by their own size.
        at += element.size;
    }
}

}  // namespace TextEngine
