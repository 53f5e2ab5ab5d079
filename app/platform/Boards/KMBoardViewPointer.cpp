// The pointer half of KMBoardView: presses, context clicks and double clicks, the lasso, moving
// and resizing cards (one undo step each), the story map's markers moved by page, the cursor and
// the auto-scroll of a drag.
#include "app/platform/Boards/KMBoardView.h"

#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Undo/KVUndoObject.h"
#include "Common/Undo/KVUndoScope.h"
#include "app/platform/Boards/KMBoardPointer.h"
#include "app/platform/Boards/KMItemBox.h"
#include "app/platform/Boards/detail/KMBoardViewDetail.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"

using KMBoardViewDetail::Intersects;
using KMBoardViewDetail::kMoveUndoName;
using KMBoardViewDetail::kResizeUndoName;
using KMBoardViewDetail::PlacedItems;
using KMBoardViewDetail::PlaceItems;
using KMBoardViewDetail::Union;

namespace {

// The undo step of moved or resized cards: their rectangles go back (the panel that showed them
// comes forward when it is still there), and the redo step puts back the ones it replaced.
KVUndoObject::Action RestoreRects(QPointer<KMBoardView> view, std::weak_ptr<KVDisplayBoard> board,
                                  PlacedItems rects) {
    // The step can outlive both the view and the board, so it holds neither: without the board it
    // does nothing, and without the view it still moves the cards.
    return [view, board, rects](KVUndoObject&, KVUndoObject& reverse) {
        const std::shared_ptr<KVDisplayBoard> live = board.lock();
        if (!live) return;
        if (view) view->ActivatePanel();
        PlacedItems replaced;
        for (const auto& [id, rect] : rects) {
            const std::shared_ptr<KVItem> item = live->GetItem(id);
            if (!item) continue;
            // The present rectangle is read before SetItemRect overwrites it. Cards that have
            // since gone from the board are passed over and are left out of the reverse step too.
            replaced.emplace_back(id, item->GetRect());
            live->SetItemRect(*item, rect);
        }
        // The reverse step is built by this same function from the rectangles just replaced, so
        // undo and redo can alternate without end. A card moved from x 10 to x 50 has 10 in its
        // undo step; running that stores 50 for the redo.
        reverse.SetAction(RestoreRects(view, board, std::move(replaced)));
        if (view) view->SyncData(false);
    };
}

}  // namespace

// Places the items at their new rectangles as one undo step on the board's script.
void KMBoardViewDetail::PlaceItems(KMBoardView& view, KVDisplayBoard& board, const PlacedItems& placed,
                                   const char* name) {
    // The old rectangles are gathered in a loop of their own, before any card is moved, because
    // the undo object needs them when the scope opens.
    PlacedItems before;
    for (const auto& [id, rect] : placed)
        if (const std::shared_ptr<KVItem> item = board.GetItem(id)) before.emplace_back(id, item->GetRect());
    // When none of the items is on the board there is nothing to put back, and no empty undo step
    // is left on the script.
    if (before.empty()) return;
    // The scope lives to the end of the function, so the SetItemRect calls below run inside it.
    // `before` is moved into the action here and must not be read afterwards. The board has to be
    // owned by a shared_ptr for weak_from_this to give a usable pointer.
    const KVUndoScope group(
        board.GetScript(),
        std::make_unique<KVUndoObject>(
            name, RestoreRects(QPointer<KMBoardView>(&view), board.weak_from_this(), std::move(before))));
    for (const auto& [id, rect] : placed)
        if (const std::shared_ptr<KVItem> item = board.GetItem(id)) board.SetItemRect(*item, rect);
}

// Gives the point back unchanged when there is no board or its grid is off, so callers need not
// test for either.
KVGenericPoint<int> KMBoardView::SnapIfOn(KVGenericPoint<int> point) const {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    return board && board->IsSnapToGrid() ? board->SnapPointToGrid(point) : point;
}

void KMBoardView::UpdateCursorAt(KVGenericPoint<int> point) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    // Reset first, so that a pointer over empty board, or a view without a board, leaves no edge
    // from the last item hovered.
    mBoundary = 0;
    std::shared_ptr<KVItem> item;
    if (board) {
        if (const std::shared_ptr<KVListItem> listItem = board->FindItemAtPoint(point))
            item = board->GetItem(listItem->GetID());
    }
    if (item) mBoundary = KMBoardPointer::BoundaryAt(*item, point);
    setCursor(KMBoardPointer::CursorFor(mBoundary, item.get(), mDragMode == kMoveDrag));
    // An item with a preview starts the popover's timer; another item replaces it.
    const KVUUID id = item && item->GetListItem() ? item->GetListItem()->GetID() : KVUUID::Nil();
    const KVGenericRect<int> popup = item ? item->GetPopupRect() : KVGenericRect<int>();
    // Covers empty board, an item without a list item and an item whose popup rectangle has no
    // area. A popover noted for a different item is cleared; with none noted there is nothing to
    // clear.
    if (id == KVUUID::Nil() || popup.width <= 0 || popup.height <= 0) {
        if (mPopupItem != KVUUID::Nil() && id != mPopupItem) ClearPopup();
        return;
    }
    mPopupItem = id;
    // A running timer is left alone, since starting a QTimer again would begin its interval anew
    // and each small move of the pointer would put the popover off.
    if (!mPopupTimer->isActive()) mPopupTimer->start();
}

void KMBoardView::mousePressEvent(QMouseEvent* event) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    // A board the writer may not change takes no gesture (the editing role is another's).
    if (!board || !board->IsEnabled() || !board->IsEditable()) return;
    MakeSelfFirstResponder();
    ClearPopup();
    const KVGenericPoint<int> p = ToBoard(event->position());
    // A context click leaves before mPress is filled in, so it begins no drag; ContextClick
    // handles both its press and its release.
    if (event->button() == Qt::RightButton) {
        ContextClick(*event, p);
        return;
    }
    const int modifiers = KMBoardPointer::ModifierMask(event->modifiers());
    const std::shared_ptr<KVListItem> listItem = board->FindItemAtPoint(p);
    const std::shared_ptr<KVItem> item = listItem ? board->GetItem(listItem->GetID()) : nullptr;
    // A press outside the edited item ends its editing.
    if (mEditor && mEditor->IsEditing() && (!listItem || listItem->GetID() != mEditor->GetID())) {
        if (const std::shared_ptr<KVItem> edited = mEditor->GetItem()) edited->ClearFocusArea();
        ReleaseEditor();
    }
    // Records the state at the press, before the selection changes below. The drag methods measure
    // from this point and this rectangle and not from the last move, so snapping and rounding do
    // not add up over a long drag. The last field, `moved`, starts false and is set by the first
    // move to another point.
    mPress = Press{p,
                   modifiers,
                   listItem ? listItem->GetID() : KVUUID::Nil(),
                   item ? KMBoardPointer::BoundaryAt(*item, p) : 0,
                   item ? item->GetRect() : KVGenericRect<int>(),
                   false};
    // Only the left button starts a gesture. Another button that gets this far can still change
    // the selection, but moves and the release then find mPressed false.
    mPressed = event->button() == Qt::LeftButton;
    mDragMode = kNoDrag;
    mMoveOffset = {0, 0};
    mLastPointer = event->position().toPoint();
    const bool extend = (modifiers & (KMBoardPointer::kShiftBit | KMBoardPointer::kCommandBit)) != 0;
    // A plain press on a card that is already selected changes nothing, so that a selection of
    // several cards can be dragged by any one of them. With Shift or the command key, a left press
    // toggles the card, and a press on empty board keeps the selection.
    if (listItem && item) {
        if (extend && event->button() == Qt::LeftButton)
            board->ToggleItemSelection(listItem);
        else if (!item->IsSelected())
            board->SelectOnlyItem(listItem);
    } else if (!extend) {
        board->UnSelectAll();
    }
    // The story map moves its markers by page: it follows the gesture itself.
    if (KVStoryMapDisplayBoard* map = StoryMap(); map && mPressed) map->PressAt(p);
    SyncData(false);
    update();
}

// The press and the release of a context click at once: the board selects what lies under the
// pointer and shows its menu where the window's content area has the pointer.
void KMBoardView::ContextClick(const QMouseEvent& event, KVGenericPoint<int> p) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    if (mEditor && mEditor->IsEditing()) {
        if (const std::shared_ptr<KVItem> edited = mEditor->GetItem()) edited->ClearFocusArea();
        ReleaseEditor();
    }
    // Ends any left-button drag still under way, so that moves made after the menu closes do not
    // carry it on.
    mPressed = false;
    mDragMode = kNoDrag;
    const Qt::KeyboardModifiers keys = event.modifiers();
    const KVMouseEvent mouse(keys & Qt::ControlModifier, keys & Qt::AltModifier, keys & Qt::ShiftModifier,
                             KMBoardPointer::Now(), 1, p, false);
    QWidget* content = window();
    if (auto* main = qobject_cast<QMainWindow*>(content); main && main->centralWidget())
        content = main->centralWidget();
    // The menu's place is given in the coordinates of the main window's central widget, or of the
    // window itself when it is no QMainWindow or has no central widget.
    const QPoint inContent = mapTo(content, event.position().toPoint());
    const KVGenericPoint<int> menuLocation{inContent.x(), inContent.y()};
    // The menu runs its command inside this call: the board may be changed or emptied by it.
    const QPointer<KMBoardView> self(this);
    try {
        board->RightMouseDown(mouse, menuLocation);
        board->RightMouseUp(mouse, menuLocation);
    } catch (const std::exception& error) {
        // Nothing may leave the event handler: the command is dropped and said so.
        std::cerr << "The board's context menu failed: " << error.what() << '\n';
    }
    // If the command destroyed the view, no member may be touched from here on.
    if (!self) return;
    SyncData(false);
    update();
}

void KMBoardView::mouseMoveEvent(QMouseEvent* event) {
    const KVGenericPoint<int> p = ToBoard(event->position());
    mLastPointer = event->position().toPoint();
    if (!mPressed) {
        UpdateCursorAt(p);
        return;
    }
    // Runs before the tests below because it is what sets mDragMode: a single fast move can both
    // begin a move drag and carry the cards out of the viewport.
    ContinueDrag(p);
    // Cards carried out of the visible area go to whichever view they are dropped on; the story
    // map's markers stay on the story map (released off it, they stay where they were).
    if (const QScrollArea* area = EnclosingScrollArea();
        area && mDragMode == kMoveDrag && !StoryMap() &&
        !area->viewport()->rect().contains(mapTo(area->viewport(), mLastPointer))) {
        // Returns without auto-scrolling. On an ordinary board, then, moved cards scroll the board
        // only while the pointer is in the margin just inside the viewport's edge, whereas a lasso
        // also scrolls from beyond it.
        StartItemDrag();
        return;
    }
    UpdateAutoScroll(mLastPointer);
}

void KMBoardView::mouseReleaseEvent(QMouseEvent* event) {
    if (!mPressed) return;
    const KVGenericPoint<int> p = ToBoard(event->position());
    // The release may be at a point no move event reported, so the drag is brought up to it before
    // it is finished.
    ContinueDrag(p);
    if (KVStoryMapDisplayBoard* map = StoryMap()) {
        FinishMapDrag(*map, p);
        return;
    }
    FinishDrag();
}

// Null for any other kind of board, which is how the callers choose between the two ways of
// dragging. The pointer owns nothing and is meant for use within the current call.
KVStoryMapDisplayBoard* KMBoardView::StoryMap() const {
    return dynamic_cast<KVStoryMapDisplayBoard*>(GetBoard().get());
}

// The board decides whether the press began a move; the picture of the selection then jumps from
// page to page under the pointer, where the release would put it.
void KMBoardView::ContinueMapDrag(KVStoryMapDisplayBoard& map, KVGenericPoint<int> p) {
    // Once set, this stays set for the gesture: bringing the pointer back to the press point does
    // not turn the drag into a click again.
    if (p.x != mPress.point.x || p.y != mPress.point.y) mPress.moved = true;
    if (!mPress.moved) return;
    map.DragMoved(p);
    if (map.GetMouseState() != KVDisplayBoard::kMovingItems) return;
    if (mDragMode != kMoveDrag) {
        mDragMode = kMoveDrag;
        ReleaseEditor();
    }
    const std::shared_ptr<KVItem> item = map.GetItem(mPress.item);
    if (!item) return;
    const KVGenericRect<int> before = SelectionFrame();
    // Markers move only sideways, so y is the selection's own in both rectangles. The items keep
    // their real rectangles during the drag; paintEvent adds mMoveOffset to the selected ones.
    const KVGenericRect<int> old{before.x + mMoveOffset.x, before.y, before.width, before.height};
    const KVGenericRect<int> target = map.GetItemRectAtPage(item->GetKind(), map.PageIndexAtX(p.x));
    // The offset comes from the page under the pointer, not from the distance dragged. With the
    // pressed marker at x 120 and its place on the target page at x 200, the offset is 80, and
    // another selected marker at x 300 is painted at x 380.
    mMoveOffset = {target.x - mPress.itemRect.x, 0};
    SetNeedsDisplayInBoardRect(old);
    SetNeedsDisplayInBoardRect({before.x + mMoveOffset.x, before.y, before.width, before.height});
}

// A move drops the selection on the page under the pointer, as one undo step; released outside
// the board it stays where it was.
void KMBoardView::FinishMapDrag(KVStoryMapDisplayBoard& map, KVGenericPoint<int> p) {
    // The drag state is cleared before the map places the items. Painted as a move after that,
    // they would be shifted by mMoveOffset on top of their new rectangles.
    mPressed = false;
    mDragMode = kNoDrag;
    mMoveOffset = {0, 0};
    mAutoScrollTimer->stop();
    mLasso->hide();
    // The mouse state and the selection are read before the map gets the release. One event is
    // sent for the whole move, by the kind of the first selected item; other kinds send none.
    if (map.GetMouseState() == KVDisplayBoard::kMovingItems && map.GetSelectedCount() > 0) {
        const std::shared_ptr<KVItem> first = map.GetItem(map.GetSelectedItems().front());
        const int kind = first ? first->GetKind() : 0;
        if (kind == KVStoryMapDisplayBoard::kBeatMarkerKind)
            KVUsageAnalytics::TrackEvent("SMMoveBeat", "", "");
        else if (kind == KVStoryMapDisplayBoard::kStructurePointMarkerKind)
            KVUsageAnalytics::TrackEvent("SMMoveSP", "", "");
    }
    const QPointer<KMBoardView> self(this);
    try {
        map.MouseUpAt(p);
    } catch (const std::exception& error) {
        // Nothing may leave the event handler: the move is dropped and said so.
        std::cerr << "The story map could not move the items: " << error.what() << '\n';
    }
    if (!self) return;
    SyncData(false);
    update();
}

void KMBoardView::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    // Qt sends this event in place of the second press, so mPressed stays false and
    // mouseReleaseEvent passes over the release that follows.
    if (!board || !board->IsEnabled() || !board->IsEditable() || event->button() != Qt::LeftButton) return;
    const KVGenericPoint<int> p = ToBoard(event->position());
    const std::shared_ptr<KVListItem> listItem = board->FindItemAtPoint(p);
    const KVMouseEvent mouse(event->modifiers() & Qt::ControlModifier, event->modifiers() & Qt::AltModifier,
                             event->modifiers() & Qt::ShiftModifier, KMBoardPointer::Now(), 2, p, false);
    board->MouseDoubleClick(mouse, listItem);
    SyncData(false);
    // Only a double click that left an item in editing gets here with an active editor. The editor
    // is placed over its item before its control takes the focus.
    if (mEditor && mEditor->IsEditing()) {
        PlaceEditor();
        mEditor->FocusOnControl();
    }
}

void KMBoardView::ContinueDrag(KVGenericPoint<int> p) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    if (KVStoryMapDisplayBoard* map = StoryMap()) {
        ContinueMapDrag(*map, p);
        return;
    }
    if (p.x != mPress.point.x || p.y != mPress.point.y) mPress.moved = true;
    // The kind of drag is chosen on the first real move and kept until the release. The tests go
    // in order: no item under the press makes a lasso, an edge of a resizable item a resize, and a
    // selected item that can be moved and dragged a move. The edge comes before the move, or a
    // movable card could not be resized.
    if (mDragMode == kNoDrag) {
        if (!mPress.moved) return;
        const std::shared_ptr<KVItem> item = board->GetItem(mPress.item);
        if (!item) {
            mDragMode = kLassoDrag;
        } else if ((mPress.boundary & KMBoardPointer::kEdges) && item->IsResizable()) {
            mDragMode = kResizeDrag;
            // ResizePreview redraws the previous resize rectangle along with the new one, so it
            // has to start as the card's own and not as one left from an earlier drag.
            mResizeRect = mPress.itemRect;
        } else if (item->IsMovable() && item->IsDraggable() && item->IsSelected()) {
            mDragMode = kMoveDrag;
            ReleaseEditor();
        } else {
            // The mode stays kNoDrag, so the choice is tried again on the next move.
            return;
        }
    }
    switch (mDragMode) {
        case kLassoDrag:
            UpdateLasso(p);
            break;
        case kMoveDrag:
            MoveSelectionPreview(p);
            break;
        case kResizeDrag:
            ResizePreview(p);
            break;
        case kNoDrag:
            break;
    }
}

void KMBoardView::UpdateLasso(KVGenericPoint<int> p) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    // The corner is the smaller of each coordinate, so the lasso can be drawn in any direction. A
    // press at (100, 80) with the pointer at (60, 120) gives x 60, y 80, width 40 and height 40.
    const int x = std::min(p.x, mPress.point.x), y = std::min(p.y, mPress.point.y);
    mLassoRect = {x, y, std::abs(p.x - mPress.point.x), std::abs(p.y - mPress.point.y)};
    SyncLasso();
    // Both sides must reach the minimum before the selection is touched, so a slightly shaken
    // click selects nothing. The lasso itself is already shown by then.
    if (!board || mLassoRect.width < kMinimumLasso || mLassoRect.height < kMinimumLasso) return;
    for (const KVUUID& id : board->GetItemIDs()) {
        const std::shared_ptr<KVItem> item = board->GetItem(id);
        if (!item) continue;
        // Touching the lasso is enough; a card need not lie wholly within it. The selection
        // follows the lasso both ways, so a card is let go when the lasso shrinks off it, unless
        // Shift was down at the press.
        const bool inside = Intersects(item->GetRect(), mLassoRect);
        if (inside && !item->IsSelected())
            board->SelectItemByID(id);
        else if (!inside && item->IsSelected() && !(mPress.modifiers & KMBoardPointer::kShiftBit))
            board->UnSelectItem(id, true);
    }
}

void KMBoardView::MoveSelectionPreview(KVGenericPoint<int> p) {
    const KVGenericRect<int> before = Union(SelectionFrame(), {});
    const KVGenericPoint<int> target{mPress.itemRect.x + p.x - mPress.point.x,
                                     mPress.itemRect.y + p.y - mPress.point.y};
    // Only the pressed card's corner is snapped, and the rest of the selection takes the same
    // offset, which keeps the cards' distances. Take a card at (30, 20), pressed at (50, 40), with
    // the pointer at (95, 40): the target is (75, 20). If the grid makes that (80, 20), the offset
    // is (50, 0).
    const KVGenericPoint<int> snapped = SnapIfOn(target);
    const KVGenericRect<int> old{before.x + mMoveOffset.x, before.y + mMoveOffset.y, before.width,
                                 before.height};
    mMoveOffset = {snapped.x - mPress.itemRect.x, snapped.y - mPress.itemRect.y};
    // Both the place the picture left and the place it now takes are redrawn; without the first,
    // the old picture would stay on the board.
    SetNeedsDisplayInBoardRect(old);
    SetNeedsDisplayInBoardRect(
        {before.x + mMoveOffset.x, before.y + mMoveOffset.y, before.width, before.height});
}

void KMBoardView::ResizePreview(KVGenericPoint<int> p) {
    const KVGenericRect<int> r = mPress.itemRect;
    const int dx = p.x - mPress.point.x, dy = p.y - mPress.point.y;
    // Each edge starts from the press rectangle, and only those named by mPress.boundary move, so
    // a corner moves two and the opposite ones stay fixed.
    int left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
    const auto snapX = [this](int x) { return SnapIfOn({x, 0}).x; };
    const auto snapY = [this](int y) { return SnapIfOn({0, y}).y; };
    // The edge itself is snapped, not the width, and is then held at the minimum width from the
    // opposite edge. With the right edge at 300, a left edge dragged to 350 stops at 300 -
    // kMinWidth, so the card cannot turn inside out.
    if (mPress.boundary & KMBoardPointer::kLeft) left = std::min(snapX(r.x + dx), right - KVItem::kMinWidth);
    if (mPress.boundary & KMBoardPointer::kRight)
        right = std::max(snapX(right + dx), left + KVItem::kMinWidth);
    if (mPress.boundary & KMBoardPointer::kTop) top = std::min(snapY(r.y + dy), bottom - KVItem::kMinHeight);
    if (mPress.boundary & KMBoardPointer::kBottom)
        bottom = std::max(snapY(bottom + dy), top + KVItem::kMinHeight);
    const KVGenericRect<int> old = mResizeRect;
    mResizeRect = {left, top, right - left, bottom - top};
    SetNeedsDisplayInBoardRect(Union(old, mResizeRect));
}

void KMBoardView::FinishDrag() {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    // Copied because mDragMode is cleared before the cards are placed, while the branches below
    // still need to know which drag has ended.
    const DragMode mode = mDragMode;
    mPressed = false;
    mDragMode = kNoDrag;
    mAutoScrollTimer->stop();
    mLasso->hide();
    // A move that ended with no offset, such as one snapped back to its start, places nothing and
    // so makes no undo step. A lasso has nothing to place either: UpdateLasso has already set the
    // selection.
    if (board && mode == kMoveDrag && (mMoveOffset.x != 0 || mMoveOffset.y != 0)) {
        PlacedItems placed;
        for (const KVUUID& id : board->GetSelectedItems()) {
            const std::shared_ptr<KVItem> item = board->GetItem(id);
            if (!item) continue;
            const KVGenericRect<int> r = item->GetRect();
            placed.emplace_back(
                id, KVGenericRect<int>(r.x + mMoveOffset.x, r.y + mMoveOffset.y, r.width, r.height));
        }
        PlaceItems(*this, *board, placed, kMoveUndoName);
    } else if (board && mode == kResizeDrag && board->GetItem(mPress.item)) {
        PlaceItems(*this, *board, {{mPress.item, mResizeRect}}, kResizeUndoName);
    }
    // Cleared only now, since the new rectangles above are worked out from it.
    mMoveOffset = {0, 0};
    mLassoRect = {};
    if (mode == kMoveDrag) SyncData(true);
    SyncData(false);
    update();
}

void KMBoardView::UpdateAutoScroll(const QPoint& widgetPoint) {
    QScrollArea* area = EnclosingScrollArea();
    // Only the lasso and the move scroll the board; a resize does not.
    if (!area || mDragMode == kNoDrag || mDragMode == kResizeDrag) {
        mAutoScrollTimer->stop();
        return;
    }
    const QPoint inViewport = mapTo(area->viewport(), widgetPoint);
    const QRect inner = area->viewport()->rect().adjusted(kAutoScrollMargin, kAutoScrollMargin,
                                                          -kAutoScrollMargin, -kAutoScrollMargin);
    if (inner.contains(inViewport))
        mAutoScrollTimer->stop();
    else if (!mAutoScrollTimer->isActive())
        mAutoScrollTimer->start();
}

bool KMBoardView::IsAutoScrolling() const {
    return mAutoScrollTimer->isActive();
}

void KMBoardView::AutoScrollStep() {
    QScrollArea* area = EnclosingScrollArea();
    // The gesture may have ended, or the view left its scroll area, since the last tick, so the
    // timer stops itself here.
    if (!area || !mPressed || mDragMode == kNoDrag) {
        mAutoScrollTimer->stop();
        return;
    }
    const QPoint inViewport = mapTo(area->viewport(), mLastPointer);
    const QRect inner = area->viewport()->rect().adjusted(kAutoScrollMargin, kAutoScrollMargin,
                                                          -kAutoScrollMargin, -kAutoScrollMargin);
    const double z = ZoomFactor();
    // The step is scaled by the zoom so that a tick covers about the same distance on the board at
    // any zoom: at zoom 2, twice the pixels.
    const int step = static_cast<int>(std::lround(kAutoScrollStep * z));
    const int dx = inViewport.x() < inner.left() ? -step : inViewport.x() > inner.right() ? step : 0;
    const int dy = inViewport.y() < inner.top() ? -step : inViewport.y() > inner.bottom() ? step : 0;
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    // The old values are kept because a scroll bar holds setValue to its range. At 90 of at most
    // 100, a step of 30 scrolls by 10, and the pointer must be moved by those 10; at the end of
    // the range it is not moved at all.
    const int h0 = h->value(), v0 = v->value();
    h->setValue(h0 + dx);
    v->setValue(v0 + dy);
    // The pointer stays where it is in the viewport, so on the board it moved by the scroll.
    mLastPointer += QPoint(h->value() - h0, v->value() - v0);
    // No mouse event comes while the pointer rests in the margin, so the drag is carried on from
    // here, with the point now under the pointer.
    ContinueDrag(ToBoard(mLastPointer));
    SyncLasso();
}
