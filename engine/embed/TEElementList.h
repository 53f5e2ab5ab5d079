#pragma once
// Drawing-element lists: a byte reference holding a header of four 16-bit values (the reference
// size, a reserved word, the element count) followed by the elements, each `size` bytes after
// the one before: rectangle outlines, regions, lines, pen widths and carried-along items.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct PortRecord;

struct ElementListHeader {
    std::int16_t referenceWidth = 0;
    std::int16_t referenceHeight = 0;
    std::int16_t reserved = 0;
    std::int16_t elementCount = 0;
};

// The fixed part of an element; its payload (size - 56 bytes) follows.
struct ElementRecord {
    std::int16_t type = 0;
    std::uint16_t flags = 0;
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;
    std::int64_t value = 0;
    Rect rect{};
    std::int64_t size = 0;
};
static_assert(sizeof(ElementRecord) == 56);

enum ElementType : std::int16_t {
    kElementRegion = 4,
    kElementLine = 5,
    kElementMark = 6,
    kElementNumber = 7,
    kElementColour = 9,
    kElementPenWidth = 10,
    kElementColour2 = 11,
    kElementColour3 = 12,
    kElementMark2 = 13,
    kElementCounted = 14,
};

enum ElementFlag : std::uint16_t {
    kElementRecordOutline = 0x0001,  // low byte 1
    kElementKeepVertical = 0x8000,
    kElementKeepHorizontal = 0x4000,
    kElementScaleFarEdge = 0x2000,
    kElementRightAtRight = 0x1000,
    kElementLeftAtLeft = 0x0800,
    kElementTopAtTop = 0x0400,
    kElementBottomAtBottom = 0x0200,
};

enum class ScaleAxis : bool { kNo = false, kYes = true };
enum class ClipToDestination : bool { kNo = false, kYes = true };

// Draws the elements of list into destination, scaling each axis that is asked for from the
// list's reference size. Elements that do not fit in the list's bytes end the drawing.
void DrawElementList(Document* doc, PortRecord* state, MemoryRef list, const Rect& destination,
                     ScaleAxis horizontally, ScaleAxis vertically, ClipToDestination clip);

// The element's rectangle placed in destination by the scaling rules (see DrawElementList).
Rect PlaceElementRect(const ElementRecord& element, const ElementListHeader& header, const Rect& destination,
                      ScaleAxis horizontally, ScaleAxis vertically);

}  // namespace TextEngine
