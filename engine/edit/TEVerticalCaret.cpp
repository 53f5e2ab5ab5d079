// The up and down arrows: the caret goes to the neighbouring line at the same horizontal position,
// by a click simulated there, so that it lands where a click would.

#include "engine/edit/TEEditingKeys.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/layout/detail/TEBlockLayout.h"
#include "engine/select/TEMouse.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/select/detail/TESelectionInUse.h"
#include "engine/shape/TERect.h"

#include <algorithm>

namespace TextEngine {
namespace {

using detail::BlockLines;
using detail::BlockList;

// The line the move starts from and the one it goes to.
struct VerticalTarget {
    // The rectangle of the segment to click in. MoveCaretVertically uses only its top; the
    // horizontal position comes from the moving point.
    Rect target{};
    std::int64_t fromContainer = 0;
    std::int64_t toContainer = 0;
    bool atEdge = false;  // no line beyond: the move stays on its line
};

SelectionPoint PointAt(Document* doc, std::int64_t index) {
    SelectionPoint point{};
    GetRecord(doc->selection, index, &point);
    return point;
}

// The point that moves; without the extend bit the selection becomes a caret at it first.
SelectionPoint MovingPoint(Document* doc, std::int64_t modifiers, std::int64_t direction) {
    const bool ranges = doc->selectionRangeCount > 0 && detail::SelectionPointsInUse(doc) >= 2;
    if (modifiers & kKeyExtend) {
        // Extending from a plain caret starts at the first point, which stays where it is until
        // the simulated click.
        if (!ranges) return PointAt(doc, 0);
        const bool fromKeyboard = (modifiers & kKeyFromKeyboard) != 0;
        // For keyboard moves the end away from the anchor moves. With a selection of 5 to 9 and
        // the anchor at 5, the first point is not before the anchor, so the last point moves; with
        // the anchor at 9 the first one does. Without the keyboard bit the direction alone
        // chooses.
        const bool last = fromKeyboard ? PointAt(doc, 0).offset >= doc->selectionAnchor : direction > 0;
        return PointAt(doc, last ? detail::SelectionPointsInUse(doc) - 1 : 0);
    }
    MemoryLock lock(doc->selection);
    SelectionPoint* points = lock.As<SelectionPoint>();
    // Moving down leaves from the end of the first range, moving up from its start: 5 to 9
    // collapses to 9 or to 5. Both points are then made equal and the range count zeroed, which is
    // the form of a caret.
    if (direction >= 0 && ranges) points[0] = points[1];
    points[1] = points[0];
    doc->selectionRangeCount = 0;
    return points[0];
}

// Lays the block out on demand, as a block next to the caret's may not have current lines yet, and
// tells whether it has a line to move to.
bool Laid(Document* doc, TextBlock* block) {
    LayOutBlockIfNeeded(doc, block);
    BlockLines lines(block);
    return lines.Count() > 0;
}

// The segment next to the point's line in the direction, across block boundaries.
VerticalTarget FindTarget(Document* doc, const SelectionPoint& point, std::int64_t direction) {
    // direction is also the step from block to block, so it has to be -1 or 1.
    VerticalTarget found;
    BlockList blocks(doc);
    std::int64_t b = 0;
    // An offset equal to a block's end normally belongs to the next block. The point's lineStart
    // tells the exception: with a block ending at 100 and offset 100, a lineStart of 90 means the
    // end of the last line here, so the search stops; a lineStart of 100 goes on.
    while (b + 1 < blocks.Count() && blocks.At(b)->end <= point.offset &&
           !(point.offset == blocks.At(b)->end && point.lineStart < blocks.At(b)->end))
        ++b;
    TextBlock* block = blocks.At(b);
    LayOutBlockIfNeeded(doc, block);
    BlockLines lines(block);
    // Both containers stay 0 here, so the caller treats the move as one within a single container.
    if (lines.Count() <= 0) {
        found.atEdge = true;
        found.target = block->bounds;
        return found;
    }
    const std::int64_t index = std::clamp<std::int64_t>(point.lineIndex, 0, lines.Count() - 1);
    found.fromContainer = lines[index].container;
    // A line can have several segments, so the step starts from its outermost one. If segments 3
    // and 4 share a line, moving down from 3 takes 4 as the edge and 5 as the target, not 4.
    const std::int64_t edge = direction < 0 ? lines.FirstOfLine(index) : lines.LastOfLine(index);
    const std::int64_t next = edge + (direction < 0 ? -1 : 1);
    if (next >= 0 && next < lines.Count()) {
        found.target = lines[next].rect;
        found.toContainer = lines[next].container;
        return found;
    }
    // Blocks without lines are passed over. A move up enters the neighbour at its last segment, a
    // move down at its first.
    for (std::int64_t n = b + direction; n >= 0 && n < blocks.Count(); n += direction) {
        TextBlock* neighbour = blocks.At(n);
        if (!Laid(doc, neighbour)) continue;
        BlockLines other(neighbour);
        const LineRecord& segment = other[direction < 0 ? other.Count() - 1 : 0];
        found.target = segment.rect;
        found.toContainer = segment.container;
        return found;
    }
    found.atEdge = true;
    found.target = lines[edge].rect;
    found.toContainer = found.fromContainer;
    return found;
}

// One unit at the current zoom. Scaling may round it down to 0, which would put the click right on
// a border, so it is at least 1.
std::int64_t OneUnit(const Document* doc) {
    std::int64_t unit = 1;
    if (doc->scaling.factor != 0) ScaleValue(doc->scaling.factor, 0, &unit);
    return std::max<std::int64_t>(unit, 1);
}

std::int64_t SegmentLeft(Document* doc, const SelectionPoint& point) {
    Rect caret{};
    GetCaretRect(doc->self, point.offset, &caret);
    return caret.left + doc->visualOrigin.h - point.x;
}

}  // namespace

// Changes the selection through the simulated click. Without a selection list or a point in it,
// nothing happens.
void MoveCaretVertically(Document* doc, std::int64_t modifiers, std::int64_t direction) {
    if (!doc || !doc->selection || GetRecordCount(doc->selection) < 1) return;
    SelectionPoint point = MovingPoint(doc, modifiers, direction);
    // This works on the local copy and must come before x, lineIndex and lineStart are read from
    // it below.
    LocateSelectionPoint(doc, &point);
    const std::int64_t unit = OneUnit(doc);
    std::int64_t x = point.x + SegmentLeft(doc, point);
    const VerticalTarget found = FindTarget(doc, point, direction);
    // One unit below the top puts the click inside the line and not on the border it shares with
    // the line above.
    const std::int64_t y = found.target.top + unit;
    Rect container{};
    const bool hasContainer = ContainerRect(doc, found.toContainer, &container);
    if (found.toContainer == found.fromContainer) {
        // Extending past the first or last line has no line to go to, so the click goes to the
        // container's left or right edge on the same line and the selection takes in the rest of
        // it. Without the extend bit x stays.
        if ((modifiers & kKeyExtend) && found.atEdge && hasContainer)
            x = direction < 0 ? container.left + unit : container.right - unit;
    } else if (hasContainer) {
        // The target container may lie elsewhere, so x is brought inside it. The inner max keeps
        // the upper bound from falling below the lower one, which std::clamp does not allow: for
        // 100 to 101 and a unit of 1 both bounds are 101.
        x = std::clamp(x, container.left + unit, std::max(container.left + unit, container.right - unit));
    }
    // The point in window coordinates, which a zoomed text shows scaled.
    Point window{y - doc->visualOrigin.v + doc->port.originV, x - doc->visualOrigin.h + doc->port.originH};
    if (doc->scaling.factor != 0) ScalePoint(&doc->scaling, nullptr, &window);
    const auto flags = static_cast<std::int16_t>(modifiers);
    // Down and up come at the same point, so this is a click and not a drag. The modifiers go
    // along, so the extend bit also reaches the selection code.
    DragSelect(doc, window, kMouseDown, flags, nullptr, AutoScroll::kOff);
    DragSelect(doc, window, kMouseUp, flags, nullptr, AutoScroll::kOff);
}

}  // namespace TextEngine
