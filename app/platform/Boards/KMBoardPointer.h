#pragma once
// KMBoardPointer: what the board views make of the pointer and the keys before a board sees them.

#include <Qt>

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"

class KVItem;

// The parts of a board item under the pointer, the cursor each part shows, the modifiers of a
// press and the time stamp of a pointer event. Pure functions; main thread only.
namespace KMBoardPointer {

// The parts of an item, as bits: corners are two edges (24 top-left, 48 top-right, 72
// bottom-left, 96 bottom-right).
enum Boundary : std::int64_t {
    kText = 1,
    kGrabbed = 2,
    kBody = 4,
    kLeft = 8,
    kTop = 16,
    kRight = 32,
    kBottom = 64,
};
inline constexpr std::int64_t kEdges = kLeft | kTop | kRight | kBottom;
// The width of the edge strips along every side of an item, in board units.
inline constexpr int kMargin = 10;

// The modifiers held, one bit each, so that every combination stays distinct (Shift with Ctrl
// is not Ctrl alone).
enum Modifier : int {
    kCommandBit = 1,  // Ctrl
    kShiftBit = 2,
    kOptionBit = 4,   // Alt
    kControlBit = 8,  // Meta
};
int ModifierMask(Qt::KeyboardModifiers modifiers);

// The time stamp of a pointer event: the idle machinery's monotonic ticks (microseconds), never
// the processor time the program has used.
std::uint64_t Now();

// The parts of the item's rectangle under the board point: the edge strips (kMargin wide) and
// the inset body; the text bit when the item is being edited and the point lies in the edited
// area. 0 outside the item.
std::int64_t BoundaryAt(const KVItem& item, KVGenericPoint<int> point);

// The cursor of the parts on the item (null: no item): edges only on a resizable item, the body
// only on a draggable one, the closed hand while the selection is moved (moving true), the
// I-beam over text.
Qt::CursorShape CursorFor(std::int64_t boundary, const KVItem* item, bool moving);

}  // namespace KMBoardPointer
