#include "app/platform/Boards/KMBoardPointer.h"

#include "Common/Core/KVClock.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVItem.h"

namespace KMBoardPointer {

int ModifierMask(Qt::KeyboardModifiers modifiers) {
    int mask = 0;
    if (modifiers & Qt::ControlModifier) mask |= kCommandBit;
    if (modifiers & Qt::ShiftModifier) mask |= kShiftBit;
    if (modifiers & Qt::AltModifier) mask |= kOptionBit;
    if (modifiers & Qt::MetaModifier) mask |= kControlBit;
    return mask;
}

std::uint64_t Now() {
    return KVClock::Now();
}

namespace {

bool Inside(KVGenericPoint<int> p, int x, int y, int w, int h) {
    return w > 0 && h > 0 && p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
}

}  // namespace

std::int64_t BoundaryAt(const KVItem& item, KVGenericPoint<int> p) {
    const KVGenericRect<int>& r = item.GetRect();
    if (!Inside(p, r.x, r.y, r.width, r.height)) return 0;
    std::int64_t bits = 0;
    if (Inside(p, r.x, r.y, kMargin, r.height)) bits |= kLeft;
    if (Inside(p, r.x, r.y, r.width, kMargin)) bits |= kTop;
    if (Inside(p, r.x + r.width - kMargin, r.y, kMargin, r.height)) bits |= kRight;
    if (Inside(p, r.x, r.y + r.height - kMargin, r.width, kMargin)) bits |= kBottom;
    if (Inside(p, r.x + kMargin, r.y + kMargin, r.width - 2 * kMargin, r.height - 2 * kMargin)) bits |= kBody;
    if (item.HasFocusArea()) {
        if (const KVAttributeControlSpec* spec = item.FindAreaByIndex(item.GetFocusArea())) {
            const KVGenericRect<int>& a = spec->rectangle;
            if (Inside(p, r.x + a.x, r.y + a.y, a.width, a.height)) bits |= kText;
        }
    }
    return bits;
}

Qt::CursorShape CursorFor(std::int64_t b, const KVItem* item, bool moving) {
    if (!item) return Qt::ArrowCursor;
    if (!item->IsResizable()) b &= ~kEdges;
    if (!item->IsDraggable())
        b &= ~std::int64_t{kBody};
    else if (moving)
        b = kGrabbed;
    if (b & kText) b = kText;
    switch (b) {
        case kText:
            return Qt::IBeamCursor;
        case kGrabbed:
            return Qt::ClosedHandCursor;
        case kBody:
            return Qt::OpenHandCursor;
        case kLeft:
        case kRight:
            return Qt::SizeHorCursor;
        case kTop:
        case kBottom:
            return Qt::SizeVerCursor;
        case kLeft | kTop:
        case kRight | kBottom:
            return Qt::SizeFDiagCursor;
        case kRight | kTop:
        case kLeft | kBottom:
            return Qt::SizeBDiagCursor;
        default:
            return Qt::ArrowCursor;
    }
}

}  // namespace KMBoardPointer
