/*
 * Turns pointer events into selection changes, lasso selection, moves and resizes on one board. A
 * press stores the press point and sets the board's mouse state to idle; the first drag step
 * leaves idle for lasso, moving or resizing, and later steps follow that state. A release ends a
 * lasso or is handled as a click, which has no effect once a drag has left idle. Mouse state,
 * press point and drag point live in the board, so the order in which they are set and read
 * matters throughout.
 */
#include "boards/Canvas/KVBoardPointer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Undo/KVUndoScope.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVBoardActions.h"

namespace {

// Stands for "no press" or "no drag point" in the comparisons below, and serves as a zero offset
// in MoveItems.
constexpr KVGenericPoint<int> kNoPoint{0, 0};

// The right and bottom sides are exclusive: a rectangle at x 10 with width 20 holds 10 to 29 but
// not 30, so two touching rectangles never both hold a point.
bool Holds(const KVGenericRect<int>& r, const KVGenericPoint<int>& p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

void KVBoardPointer::AdvanceDragPoint(const KVGenericPoint<int>& point) {
    mBoard.SetDragPoint(point);
}

void KVBoardPointer::SetDragMarks(bool mark) {
    for (const KVUUID& id : mBoard.GetSelectedItems())
        if (const std::shared_ptr<KVItem> item = mBoard.GetItem(id)) item->SetDragMark(mark);
}

// ---- Press, release, click ----

void KVBoardPointer::MouseDown(const KVMouseEvent& event) {
    mMousePressed = true;
    mBoard.mPressPoint = event.GetLocation();
    // Must come before HandleClick, which returns at once in any other state.
    mBoard.SetMouseState(KVDisplayBoard::kIdle);
    HandleClick(event, false);
    // Runs after the click so that the marks go to the selection as the press left it.
    SetDragMarks(true);
}

void KVBoardPointer::MouseUp(const KVMouseEvent& event) {
    // A release without a press seen here is ignored.
    if (!mMousePressed) return;
    mMousePressed = false;
    mBoard.mPressPoint = kNoPoint;
    if (mBoard.GetMouseState() == KVDisplayBoard::kLasso)
        EndLasso();
    else
        HandleClick(event, true);
    // Reset after the branch above, which needs the gesture's state: after a move or resize
    // HandleClick sees a state other than idle and leaves the selection alone.
    mBoard.SetMouseState(KVDisplayBoard::kIdle);
    SetDragMarks(false);
}

// Runs once on the press and once on the release. The press clears the selection on empty space;
// changes to a card wait for the release, so that a press can still become a drag of several
// selected cards.
void KVBoardPointer::HandleClick(const KVMouseEvent& event, bool onRelease) {
    if (mBoard.GetMouseState() != KVDisplayBoard::kIdle) return;
    AdvanceDragPoint(event.GetLocation());
    const bool command = event.IsCommandDown();
    const std::shared_ptr<KVListItem> item = mBoard.FindItemAtPoint(event.GetLocation());
    const std::shared_ptr<KVItem> display = item ? mBoard.GetItem(item->GetID()) : nullptr;
    // Both halves of the second click stop here, so it does not alter the selection itself. The
    // item handed on is null on empty space.
    if (event.GetClickCount() == 2) {
        if (onRelease) mBoard.MouseDoubleClick(event, item);
        return;
    }
    // Tested before the command key, so clicking empty space clears the selection with or without
    // it.
    if (!item) {
        mBoard.UnSelectAll();
        mBoard.PostSelectionChanged();
        return;
    }
    if (command) {
        // Toggling on the press as well would undo itself on the release.
        if (onRelease) mBoard.ToggleItemSelection(item);
        mBoard.PostSelectionChanged();
        return;
    }
    if (onRelease) {
        // WasSelected separates a click that selects from one that goes into the card: a card for
        // which it is false is just selected, while a movable card that is the sole selection
        // passes the click to the delegates.
        if (!display || !display->WasSelected()) {
            if (display && display->IsSelected())
                mBoard.SelectItem(item);
            else
                mBoard.SelectOnlyItem(item);
            mBoard.SelectOnlyItem(item);
        } else if (display->IsMovable() && mBoard.GetSelectedCount() == 1) {
            mBoard.SelectOnlyItem(item);
            // The click reaches the card's own areas, in the card's coordinates.
            const KVGenericRect<int>& r = display->GetRect();
            // For a card at (100, 50), a click at (112, 58) becomes (12, 8).
            const KVGenericPoint<int> local{event.GetLocation().x - r.x, event.GetLocation().y - r.y};
            const KVUUID id = item->GetID();
            mBoard.ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.EditItemAtPoint(mBoard, local, id); });
        } else {
            mBoard.SelectOnlyItem(item);
        }
    }
    mBoard.PostSelectionChanged();
}

bool KVBoardPointer::SelectItemAtPoint(const KVGenericPoint<int>& point) {
    const std::shared_ptr<KVListItem> item = mBoard.FindItemAtPoint(point);
    if (!item) return false;
    const std::shared_ptr<KVItem> display = mBoard.GetItem(item->GetID());
    if (!display) return false;
    // An item already selected keeps the rest of the selection, so dragging one of several cards
    // moves them all. The answer is false because the selection was not reduced to this item.
    if (display->IsSelected()) {
        mBoard.SelectItem(item);
        return false;
    }
    mBoard.SelectOnlyItem(item);
    return true;
}

void KVBoardPointer::RightMouseDown(const KVMouseEvent& event) {
    AdvanceDragPoint(event.GetLocation());
    const std::shared_ptr<KVListItem> item = mBoard.FindItemAtPoint(event.GetLocation());
    mMousePressed = true;
    mBoard.mPressPoint = event.GetLocation();
    // HandleContextClick acts in the idle state alone, so this has to precede it.
    mBoard.SetMouseState(KVDisplayBoard::kIdle);
    if (item)
        if (const std::shared_ptr<KVItem> display = mBoard.GetItem(item->GetID()))
            display->SetContextTarget(true);
    HandleContextClick(event);
}

void KVBoardPointer::HandleContextClick(const KVMouseEvent& event) {
    if (mBoard.GetMouseState() != KVDisplayBoard::kIdle) return;
    AdvanceDragPoint(event.GetLocation());
    const std::shared_ptr<KVListItem> item = mBoard.FindItemAtPoint(event.GetLocation());
    if (!item) return;
    const std::shared_ptr<KVItem> display = mBoard.GetItem(item->GetID());
    // A right click on a selected card keeps the whole selection; on an unselected card it selects
    // that card alone.
    if (display && !display->IsSelected()) mBoard.SelectOnlyItem(item);
}

void KVBoardPointer::RightMouseUp() {
    mMousePressed = false;
    mBoard.mPressPoint = kNoPoint;
    mBoard.SetMouseState(KVDisplayBoard::kIdle);
}

// ---- Dragging ----

void KVBoardPointer::MouseDragged(const KVMouseEvent& event, const KVGenericRect<int>& visible) {
    // Before the gesture is decided, the item under the press point is selected, not the one under
    // the current pointer, which may have moved off it already. TrackDrag then finds a selection
    // to move or resize.
    if (mBoard.GetMouseState() == KVDisplayBoard::kIdle) SelectItemAtPoint(mBoard.GetPressPoint());
    mBoard.TrackDrag(event.GetLocation(), visible);
}

void KVBoardPointer::TrackDrag(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible) {
    if (mBoard.GetPressPoint() == kNoPoint) return;
    if (mBoard.GetMouseState() == KVDisplayBoard::kIdle) {
        // Empty space under the press point starts a lasso. Otherwise the tracking edge decides:
        // values below 5 mean the body and move the selection, while the edge bits from 8 upwards
        // resize.
        if (!mBoard.FindItemAtPoint(mBoard.GetPressPoint())) {
            mBoard.SetMouseState(KVDisplayBoard::kLasso);
            BeginLasso(mBoard.GetPressPoint());
        } else if (mBoard.GetSelectedCount() > 0) {
            if (mBoard.GetTrackingEdge() < kBodyEdgeLimit) {
                mBoard.SetMouseState(KVDisplayBoard::kMovingItems);
            } else {
                mBoard.SetMouseState(KVDisplayBoard::kResizingItem);
                // Kept for the whole gesture, so later steps go on resizing the same edge whatever
                // the board tracks by then.
                mResizeEdge = mBoard.GetTrackingEdge();
            }
            mBoard.BringSelectedToFront();
        } else {
            // With nothing selected the state stays idle, and the next step decides again.
            return;
        }
    }
    switch (mBoard.GetMouseState()) {
        case KVDisplayBoard::kResizingItem:
            mResizeBounds = visible;
            ResizeSelectedItem(point);
            AdvanceDragPoint(point);
            break;
        case KVDisplayBoard::kMovingItems:
            // Each step moves by the distance since the last drag point, not since the press. A
            // press at x 10 followed by steps to 14 and 20 moves the items by 4 and then by 6.
            if (mBoard.GetDragPoint() != kNoPoint) DragSelected(mBoard.GetDragPoint(), point);
            // DragSelected returns without advancing when a delegate takes the move, so the point
            // is set here as well; otherwise the next step would count this distance again.
            AdvanceDragPoint(point);
            break;
        case KVDisplayBoard::kLasso:
            UpdateLasso(point);
            AdvanceDragPoint(point);
            break;
        default:
            break;
    }
}

void KVBoardPointer::BeginResize(const KVMouseEvent& event, const KVGenericRect<int>& bounds) {
    if (mBoard.GetPressPoint() == kNoPoint) return;
    // This block runs on the first step of the gesture, since it leaves the idle state. The item
    // and the board are recorded here before ResizeSelectedItem below first changes the rectangle.
    if (mBoard.GetMouseState() == KVDisplayBoard::kIdle) {
        SelectItemAtPoint(mBoard.GetPressPoint());
        // Leaves before the undo scope opens and before front() is called, which needs a non-empty
        // selection.
        if (mBoard.GetSelectedCount() == 0) return;
        const KVUndoScope undo(mBoard.GetScript(), KVBoardAction::kResize);
        mBoard.SetMouseState(KVDisplayBoard::kResizingItem);
        mResizeEdge = mBoard.GetTrackingEdge();
        if (KVScript* script = mBoard.GetScript())
            script->PrepareUndo(KVBoardAction::kResizedItem, &mBoard.GetSelectedItems().front());
        mBoard.RecordBoardForUndo();
    }
    if (mBoard.GetMouseState() == KVDisplayBoard::kResizingItem) {
        mResizeBounds = bounds;
        ResizeSelectedItem(event.GetLocation());
        mBoard.BringSelectedToFront();
    }
    AdvanceDragPoint(event.GetLocation());
}

// ---- Lasso ----

void KVBoardPointer::BeginLasso(const KVGenericPoint<int>& point) {
    // EndLasso leaves the set filled, so ids from the previous lasso are dropped here; otherwise
    // those cards would count as already touched.
    mLassoItems.clear();
    mLassoRect = {point.x, point.y, 0, 0};
    mLassoAnchor = point;
    mLassoActive = true;
}

void KVBoardPointer::UpdateLasso(const KVGenericPoint<int>& point) {
    // The smaller coordinates and absolute distances make a valid rectangle for any drag
    // direction: anchor (50, 80) and point (20, 100) give x 20, y 80, width 30, height 20.
    mLassoRect = {std::min(mLassoAnchor.x, point.x), std::min(mLassoAnchor.y, point.y),
                  std::abs(point.x - mLassoAnchor.x), std::abs(point.y - mLassoAnchor.y)};
    // A straight horizontal or vertical drag has a side of 0. Sides of 0 or 1 become 2, so the
    // rectangle tested below has an area.
    if (mLassoRect.width <= 1) mLassoRect.width = 2;
    if (mLassoRect.height <= 1) mLassoRect.height = 2;
    // Toggling changes the selection, not the stacking list: walking its entries is safe.
    for (const auto& [type, id] : mBoard.GetStackingList().GetEntries()) {
        const std::shared_ptr<KVItem> item = mBoard.GetItem(id);
        if (!item) continue;
        // Comparing membership with the current hit toggles a card just when the lasso reaches or
        // leaves it. Without the set, a card that stays under the lasso would flip on every step.
        const bool in = IsInLasso(id);
        const bool hit = mLassoRect.Intersects(item->GetRect());
        if (hit && !in && item->IsBeat())
            LassoAddItem(id);
        else if (!hit && in)
            LassoRemoveItem(id);
    }
    mBoard.PostSelectionChanged();
}

void KVBoardPointer::LassoAddItem(const KVUUID& id) {
    const std::shared_ptr<KVItem> item = mBoard.GetItem(id);
    if (!item) return;
    // Recorded together with the inversion below, so that LassoRemoveItem can reverse it: a card
    // selected before the lasso becomes unselected while covered.
    mLassoItems.insert(id);
    if (item->IsSelected())
        mBoard.UnSelectItem(id, true);
    else
        mBoard.SelectItemByID(id);
}

void KVBoardPointer::LassoRemoveItem(const KVUUID& id) {
    // Erased before the lookup, so an id whose item is gone does not stay in the set. The second
    // inversion below gives the card back the state it had before the lasso touched it.
    mLassoItems.erase(id);
    const std::shared_ptr<KVItem> item = mBoard.GetItem(id);
    if (!item) return;
    if (item->IsSelected())
        mBoard.UnSelectItem(id, true);
    else
        mBoard.SelectItemByID(id);
}

// ---- Moving and resizing ----

void KVBoardPointer::DragSelected(const KVGenericPoint<int>& from, const KVGenericPoint<int>& to) {
    // The delegates are asked first, and a false answer ends the step here.
    if (!mBoard.AskDragSelected(from, to) || mBoard.GetSelectedCount() == 0) return;
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // Returning before the scope below keeps a step without movement from opening an undo group.
    if (dx == 0 && dy == 0) return;
    if (!mBoard.GetItem(mBoard.GetSelectedItems().front())) return;
    {
        const KVUndoScope undo(mBoard.GetScript(), KVBoardAction::kMove);
        // Has to precede the moves, so that undo gets the board as it was.
        mBoard.RecordBoardForUndo();
        const KVGenericPoint<int> offset = mBoard.GetMoveOffset();
        // The loop walks a copy, so it does not depend on the board's own list while items are
        // being moved.
        const std::deque<KVUUID> selection = mBoard.GetSelectedItems();
        for (const KVUUID& id : selection)
            if (const std::shared_ptr<KVItem> item = mBoard.GetItem(id); item && item->GetListItem())
                mBoard.MoveItemRect(*item, dx, dy, offset);
    }
    AdvanceDragPoint(to);
}

void KVBoardPointer::MoveItems(const std::list<KVUUID>& ids, const KVGenericPoint<int>& from,
                               const KVGenericPoint<int>& to) {
    int dx = to.x - from.x;
    int dy = to.y - from.y;
    // The item under the press point is snapped at its target, and the correction goes into the
    // shared distance. If it would land at x 113 and snaps to 110, dx drops by 3 for all items, so
    // they keep their distances to each other. When no listed item holds the press point, the
    // distance stays unsnapped.
    if (mBoard.IsSnapToGrid()) {
        for (const KVUUID& id : ids) {
            const std::shared_ptr<KVItem> item = mBoard.GetItem(id);
            if (!item || !Holds(item->GetRect(), mBoard.GetPressPoint())) continue;
            const KVGenericPoint<int> t{item->GetRect().x + dx, item->GetRect().y + dy};
            const KVGenericPoint<int> s = mBoard.SnapPointToGrid(t);
            dx += s.x - t.x;
            dy += s.y - t.y;
            break;
        }
    }
    const KVUndoScope undo(mBoard.GetScript(), KVBoardAction::kMove);
    mBoard.RecordBoardForUndo();
    for (const KVUUID& id : ids)
        if (const std::shared_ptr<KVItem> item = mBoard.GetItem(id); item && item->GetListItem())
            mBoard.MoveItemRect(*item, dx, dy, kNoPoint);
}

int KVBoardPointer::SnapCoordinate(int value) const {
    if (!mBoard.IsSnapToGrid()) return value;
    // Integer division makes the step half the grid rounded down, and the grid size must be at
    // least 2 for a step above 0. With a grid of 20 the step is 10: 34 becomes 30, and 35 becomes
    // 40 because lround rounds halves away from zero.
    const double step = static_cast<double>(mBoard.GetGridSize() / 2);
    return static_cast<int>(std::lround(value / step) * step);
}

// Resizes the first selected item alone. One horizontal and one vertical edge may be set together
// for a corner, such as 8 and 16 for the top left. The pointer is limited to the resize bounds
// first and snapped afterwards.
void KVBoardPointer::ResizeSelectedItem(const KVGenericPoint<int>& point) {
    if (mBoard.GetSelectedCount() == 0) return;
    const std::shared_ptr<KVItem> item = mBoard.GetItem(mBoard.GetSelectedItems().front());
    if (!item) return;
    KVGenericRect<int> r = item->GetRect();
    const KVGenericRect<int>& b = mResizeBounds;
    if (mResizeEdge & kLeftEdge) {
        const int x = SnapCoordinate(std::max(point.x, b.x));
        // The width changes before r.x is overwritten, so the right side stays put: x 100 and
        // width 80 dragged to 90 give width 90, still ending at 180.
        r.width += r.x - x;
        r.x = x;
    } else if (mResizeEdge & kRightEdge) {
        // The left side stays, and the width is the distance from it to the pointer.
        r.width = SnapCoordinate(std::min(point.x, b.x + b.width)) - r.x;
    }
    if (mResizeEdge & kTopEdge) {
        const int y = SnapCoordinate(std::max(point.y, b.y));
        r.height += r.y - y;
        r.y = y;
    } else if (mResizeEdge & kBottomEdge) {
        r.height = SnapCoordinate(std::min(point.y, b.y + b.height)) - r.y;
    }
    mBoard.SetItemRect(*item, r);
    AdvanceDragPoint(point);
}

// ---- Scrolling while the button is held ----

bool KVBoardPointer::MouseDragInArea(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible,
                                     void* view) {
    // Outside the visible area nothing scrolls or moves; the caller just learns whether the button
    // is still down.
    if (!Holds(visible, point)) return mMousePressed;
    const int state = mBoard.GetMouseState();
    if (state == KVDisplayBoard::kMovingItems && mBoard.GetDragPoint() != kNoPoint) {
        DragSelectedWithAutoScroll(point, visible, view);
    } else if (state == KVDisplayBoard::kLasso) {
        DragLassoWithAutoScroll(point, visible, view);
        AdvanceDragPoint(point);
    } else {
        // Resizing gets no scrolling here, only a new drag point.
        AdvanceDragPoint(point);
    }
    return mMousePressed;
}

void KVBoardPointer::DragSelectedWithAutoScroll(const KVGenericPoint<int>& p, const KVGenericRect<int>& v,
                                                void* view) {
    int dx = 0;
    int dy = 0;
    // In a view at x 0 with width 400, scrolling starts below 25 and above 375. The cast to int
    // drops fractions, so a scroll of less than one unit counts as none.
    if (p.x < v.x + kAutoScrollMargin)
        dx = static_cast<int>(mBoard.GetAutoScrollLeft(-kMoveScrollSpeed, v));
    else if (p.x > v.x + v.width - kAutoScrollMargin)
        dx = static_cast<int>(mBoard.GetAutoScrollRight(kMoveScrollSpeed, v));
    if (p.y < v.y + kAutoScrollMargin)
        dy = static_cast<int>(mBoard.GetAutoScrollUp(-kMoveScrollSpeed, v));
    else if (p.y > v.y + v.height - kAutoScrollMargin)
        dy = static_cast<int>(mBoard.GetAutoScrollDown(kMoveScrollSpeed, v));
    if (dx == 0 && dy == 0) return;
    // The selection moves by the same distance as the view scrolls, so it stays under a pointer
    // that is held still. The shifted point is then the new drag point, from which the next step
    // measures.
    const KVGenericPoint<int> t{p.x + dx, p.y + dy};
    DragSelected(p, t);
    mBoard.ScrollWindow(dx, dy, view, true);
    AdvanceDragPoint(t);
}

void KVBoardPointer::DragLassoWithAutoScroll(const KVGenericPoint<int>& p, const KVGenericRect<int>& v,
                                             void* view) {
    const KVGenericRect<int>& a = mBoard.GetDisplayArea();
    // The lasso's top left corner as of the last update, which need not be the anchor where it
    // began.
    const KVGenericPoint<int> corner{mLassoRect.x, mLassoRect.y};
    int sx = 0;
    int sy = 0;
    // room is the part of the display area hidden to the left; the scroll never exceeds it, so a
    // room of 8 scrolls by 8 instead of 12.
    if (const int room = v.x - a.x; room > 0 && p.x < v.x + kAutoScrollMargin) {
        // No scroll when the lasso's left side is already out of view and the pointer is right of
        // it. With the view at 100 and the pointer at 110, a corner at 60 stays still, while a
        // corner at 105 scrolls.
        if (!(p.x > corner.x && v.x > corner.x)) sx = -std::min(room, kLassoScrollStep);
    } else if (const int right = a.x + a.width - (v.x + v.width);
               p.x > v.x + v.width - kAutoScrollMargin && right > 0) {
        if (!(p.x < corner.x && v.x + v.width >= corner.x)) sx = std::min(right, kLassoScrollStep);
    }
    if (const int room = v.y - a.y; room > 0 && p.y < v.y + kAutoScrollMargin) {
        if (!(p.y > corner.y && v.y > corner.y)) sy = -std::min(room, kLassoScrollStep);
    } else if (const int below = a.y + a.height - (v.y + v.height);
               p.y > v.y + v.height - kAutoScrollMargin && below > 0) {
        if (!(p.y < corner.y && v.y + v.height >= corner.y)) sy = std::min(below, kLassoScrollStep);
    }
    if (sx != 0 || sy != 0) mBoard.ScrollWindow(sx, sy, view, false);
    // Runs without a scroll too, so the lasso follows the pointer in the middle of the view as
    // well.
    UpdateLasso(p);
}

void KVBoardPointer::ResizeWithAutoScroll(const KVGenericPoint<int>& p, const KVGenericRect<int>& v,
                                          void* view) {
    // The step is fixed, unlike in the other two scrolling methods, which depend on the room left
    // or on the board's answer.
    const int dx = p.x < v.x + kAutoScrollMargin             ? -kResizeScrollStep
                   : p.x > v.x + v.width - kAutoScrollMargin ? kResizeScrollStep
                                                             : 0;
    const int dy = p.y < v.y + kAutoScrollMargin              ? -kResizeScrollStep
                   : p.y > v.y + v.height - kAutoScrollMargin ? kResizeScrollStep
                                                              : 0;
    if (dx != 0 || dy != 0) {
        // The edge is moved ahead by the scroll step, so it keeps up with the view.
        // ResizeSelectedItem still applies the resize bounds to this shifted point.
        ResizeSelectedItem({p.x + dx, p.y + dy});
        mBoard.ScrollWindow(dx, dy, view, false);
    }
    // Replaces the shifted point that ResizeSelectedItem stored with the pointer's own position.
    AdvanceDragPoint(p);
}
