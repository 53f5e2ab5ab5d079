/*
 * Fits requested rectangles to the rules of a board and answers hit tests, selection and focus
 * moves from the item's state. Changes run through MoveChangeCount, which also moves the list
 * item's display count; a changed rectangle or a destroyed item moves a serial shared by all items
 * as well. Offset goes through the virtual SetRect, so moves obey the same board rules as resizes.
 * The queries at the end give plain answers for derived kinds to override.
 */
#include "script/Lists/KVItem.h"

#include <algorithm>
#include <cstdint>

#include "Common/Core/KVCheckedInt.h"
#include "Common/Graphics/KVGraphics.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVListItem.h"

void KVItem::SetListItem(KVListItem* item) {
    // The link is stored before the count moves, so it is the new list item whose display count
    // moves, not the old one's.
    Store(mListItem, item);
}

void KVItem::MoveChangeCount() {
    ++mChangeCount;
    if (mListItem) mListItem->MoveDisplayChangeCount();
}

namespace {

std::uint64_t& RectSerial() {
    static std::uint64_t serial = 0;
    return serial;
}

// One axis of the beat-board rule: the part before the canvas is cut off; when the start moves,
// the requested end is kept as far as the size limit allows.
struct Span {
    int start;
    int size;
};

// The values may come from a file or the clipboard: the sums are made in 64 bits and the start
// is brought back into the range any value from outside is kept in.
Span FitOnBeatBoard(int start, int size, int current, int minimum) {
    const std::int64_t cutStart = std::max(start, 0);
    const std::int64_t cutSize = std::int64_t{size} + std::min(start, 0);
    const int limited = std::clamp(size, minimum, KVItem::kMaxExtent);
    std::int64_t fitted = cutStart;
    // A moved start means the left or top edge was dragged, so the far edge must hold. With
    // minimum 180 and current 100, a request of start 150 and size 90 gives 150 + (90 - 180) = 60
    // and size 180, ending at 240 as requested. With the start still at 100, the far edge gives
    // way instead: 100 to 280.
    if (cutStart != current)
        fitted = cutStart + (cutSize - std::clamp<std::int64_t>(cutSize, minimum, KVItem::kMaxExtent));
    // A card pushed past the canvas's edge could not be reached there: it stays on the canvas.
    return {KVCheckedInt::Bounded(std::max<std::int64_t>(fitted, 0)), limited};
}

}  // namespace

KVItem::~KVItem() {
    ++RectSerial();
}

std::uint64_t KVItem::GetRectSerial() {
    return RectSerial();
}

void KVItem::SetRect(const KVGenericRect<int>& rect, int boardType) {
    const KVGenericRect<int> rectBefore = mRect;
    const KVGenericRect<int> displayBefore = mDisplayRect;
    if (boardType == kBeatBoardListType) {
        const Span across = FitOnBeatBoard(rect.x, rect.width, mRect.x, kMinWidth);
        const Span down = FitOnBeatBoard(rect.y, rect.height, mRect.y, kMinHeight);
        mRect = {across.start, down.start, across.size, down.size};
        mDisplayRect = mRect;
    } else if (boardType == kStoryMapBoardListType) {
        mRect = rect;
        // Only the shown rectangle is square; mRect keeps the requested height. A request of 80 by
        // 30 is shown as 80 by 80.
        mDisplayRect = {rect.x, rect.y, rect.width, rect.width};
    } else {
        mRect = rect;
        mDisplayRect = rect;
    }
    if (mRect != rectBefore) ++RectSerial();
    // The shown rectangle can change alone, as when the same request comes under another board
    // type; the serial stays then, but the item's count must move.
    if (mRect != rectBefore || mDisplayRect != displayBefore) MoveChangeCount();
    LayoutAreas();
}

// On a beat board a move past the edge stops there with the size kept: x 10 and width 240 moved by
// -30 ask for -20, and SetRect gives x 0 and width 240.
void KVItem::Offset(int dx, int dy, KVGenericPoint<int> delta, int boardType) {
    KVGenericRect<int> moved = mRect;
    moved.x = KVCheckedInt::Clamped(std::int64_t{moved.x} + dx + delta.x);
    moved.y = KVCheckedInt::Clamped(std::int64_t{moved.y} + dy + delta.y);
    SetRect(moved, boardType);
}

KVGenericPoint<int> KVItem::GetDraggedPosition(KVGenericPoint<int> mouse, KVGenericPoint<int> press) const {
    // Keeps the pointer over the same spot of the item: at x 50, pressed at 60 and now at 100, it
    // goes to 90.
    return {mouse.x + mRect.x - press.x, mouse.y + mRect.y - press.y};
}

unsigned long KVItem::HitTestEdges(KVGenericPoint<int> p) const {
    const int w = mRect.width;
    const int h = mRect.height;
    if (p.x < 0 || p.x >= w || p.y < 0 || p.y >= h) return 0;
    // One bit per axis at most, so a corner gives two: the point (5, 5) gives 0x14, left and top.
    // On an item too small for both bands, the top and left edges win.
    unsigned long bits = 0;
    if (p.y < kResizeBand)
        bits |= kHitTopEdge;
    else if (p.y > h - kResizeBand)
        bits |= kHitBottomEdge;
    if (p.x < kResizeBand)
        bits |= kHitLeftEdge;
    else if (p.x > w - kResizeBand)
        bits |= kHitRightEdge;
    return bits;
}

unsigned long KVItem::HitTest(KVGenericPoint<int> local) const {
    unsigned long result = 0;
    if (IsResizable()) {
        result = HitTestEdges(local);
        // An edge wins over areas and dragging, so a press in the band resizes even where an area
        // lies under it.
        if (result & 0x7F) return result;
    }
    if (HasFocusArea())
        if (const KVAttributeControlSpec* area = AreaAt(local); area && (area->kind == 1 || area->kind == 2))
            return result | kHitEditableArea;
    if (ShowsPopup()) result |= kHitPopup;
    if (IsDraggable()) result |= kHitDrag;
    return result;
}

bool KVItem::ShowsPopup() const {
    const KVGenericRect<int> popup = GetPopupRect();
    return !IsResizable() && popup.width > 0 && popup.height > 0;
}

bool KVItem::IsSelected() const {
    return mFlags[kSelectedBit];
}

void KVItem::SetSelected(bool selected) {
    const std::bitset<6> before = mFlags;
    // Must come before the new value is stored. Selecting an unselected item twice therefore ends
    // with both bits set, and the second call still counts as a change.
    mFlags[kWasSelectedBit] = mFlags[kSelectedBit];
    mFlags[kSelectedBit] = selected;
    if (mFlags != before) MoveChangeCount();
}

void KVItem::MoveFocus(int step) {
    const int count = GetAreaCount();
    if (count == 0) return;
    const int current = mFocusArea;
    // From a focused area the other count - 1 indexes are tried; with no focus (-1) one more try
    // is needed to reach them all, so 3 areas give 0, 1, 2 going forward.
    for (int tried = 1; tried < count + (current < 0 ? 1 : 0); ++tried) {
        // The remainder of a negative number is negative in C++, hence the added count: from 0
        // back by one among 3 areas, -1 becomes 2.
        const int index = ((current + step * tried) % count + count) % count;
        const KVAttributeControlSpec* area = FindAreaByIndex(index);
        if (!area) return;
        if (area->kind == 1 || area->kind == 2) {
            SetFocusArea(index);
            return;
        }
    }
}

void KVItem::FocusNextArea() {
    MoveFocus(1);
}

void KVItem::FocusPreviousArea() {
    MoveFocus(-1);
}

const KVAttributeControlSpec* KVItem::FindAreaByIndex(int) const {
    return nullptr;
}

const KVAttributeControlSpec* KVItem::AreaAt(KVGenericPoint<int>) const {
    return nullptr;
}

const KVAttributeControlSpec* KVItem::GetControlSpec(const std::string&) const {
    return nullptr;
}

void KVItem::Draw(KVGraphics& graphics) const {
    graphics.FillRect(graphics.GetBounds(), GetBackgroundColor());
}

void KVItem::DrawPopup(KVGraphics&) const {}

KVColor KVItem::GetFrameColor() const {
    return KVColor::Black;
}

KVColor KVItem::GetBackgroundColor() const {
    return KVColor::White;
}

KVColor KVItem::GetItemColor() const {
    return KVColor::White;
}

bool KVItem::IsDrawingSuppressed() const {
    return false;
}

bool KVItem::HasEditFocus() const {
    return false;
}

void KVItem::MarkChanged() {}
