/*
 * Turns notifications from a board into repaint, scroll and editor calls on one view. Most
 * handlers pass straight through, while a few depend on state kept between calls: the scroll
 * origin saved before a script load, the depth of notification suppression, and the area last
 * repainted. A load runs as WillInitFromScript, then DidInitFromScript, which hands the scroll
 * position back from a later turn of the event loop. UpdateItem has the most branches, since items
 * drawn from data, pictured cards and the live editor box are refreshed differently.
 */
#include "app/platform/Boards/KMDisplayBoardDelegate.h"

#include <QTimer>

#include <algorithm>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Undo/KVUndoObject.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/Boards/KMItemBox.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"

KMDisplayBoardDelegate::KMDisplayBoardDelegate(KMBoardView& view) : mView(view) {}

KMDisplayBoardDelegate::~KMDisplayBoardDelegate() = default;

void KMDisplayBoardDelegate::SelectItem(KVDisplayBoard& board, const KVUUID& id) {
    // The count is the board's own at the time of the call: with two or more items selected the
    // editor is let go, with one it stays.
    if (board.GetSelectedCount() >= 2) mView.ReleaseEditor();
    mView.SetNeedsDisplayForItem(id);
}

void KMDisplayBoardDelegate::UnSelectItem(KVDisplayBoard&, const KVUUID& id) {
    mView.SetNeedsDisplayForItem(id);
}

void KMDisplayBoardDelegate::UpdateItem(KVDisplayBoard& board, const KVUUID& id) {
    // An item drawn from its data needs no new picture: the rectangles it left and takes are
    // repainted, and the live box stays where it is.
    if (mView.RepaintItemDrawnFromData(id)) {
        // Only a story map has a script location, so the cast gives null for other boards and no
        // signal is sent for them.
        const auto* map = dynamic_cast<const KVStoryMapDisplayBoard*>(&board);
        if (map && id == map->GetScriptLocationID()) emit mView.ScriptLocationMoved();
        return;
    }
    if (mView.LeavesPictureForShow()) return;
    if (KMItemBox* box = mView.GetSubViewFrom(id)) {
        // The box takes the item's new size before the view caches its editor, so the cached state
        // is not that of the old layout.
        box->SynchToData();
        mView.CacheEditor();
    }
    const KVUUID focused = board.GetCurrentFocusedItem();
    // The editor goes back to the item being worked on.
    if (focused != id && focused != KVUUID::Nil()) mView.GetSubViewFrom(focused);
    mView.SetNeedsDisplayForItem(id);
    // With no focused item the editor is released whatever KeepsEditorOnUpdate answers; with one,
    // that answer decides.
    if (!mView.KeepsEditorOnUpdate() || focused == KVUUID::Nil()) mView.ReleaseEditor();
}

void KMDisplayBoardDelegate::UpdateItems(KVDisplayBoard& board,
                                         const std::vector<std::shared_ptr<KVItem>>& items) {
    // Null entries and items whose list item is gone are skipped, and the rest go one by one
    // through the full UpdateItem path.
    for (const std::shared_ptr<KVItem>& item : items)
        if (item && item->GetListItem()) UpdateItem(board, item->GetListItem()->GetID());
}

void KMDisplayBoardDelegate::AddItem(KVDisplayBoard&, const KVUUID& id) {
    mView.AddBeatToView(id);
    mView.SetNeedsDisplayForItem(id);
}

void KMDisplayBoardDelegate::RemoveItem(KVDisplayBoard&, const KVUUID& id) {
    mView.RemoveItems({id});
    // Where an item drawn from its data was is repainted; a card's picture stays until a full sync.
    if (!mView.ForgetItemDrawnFromData(id)) mView.update();
}

void KMDisplayBoardDelegate::PushListItemToFront(KVDisplayBoard&, const KVUUID& id) {
    mView.SetNeedsDisplayForItem(id);
}

void KMDisplayBoardDelegate::PushListItemToBack(KVDisplayBoard&, const KVUUID& id) {
    mView.SetNeedsDisplayForItem(id);
}

void KMDisplayBoardDelegate::EditItemAtPoint(KVDisplayBoard& board, const KVGenericPoint<int>& point,
                                             const KVUUID& id) {
    KMItemBox* box = mView.GetSubViewFrom(id);
    if (!box) return;
    // The point arrives in board coordinates and the box wants its own: a click at (130, 75) on an
    // item at (100, 50) becomes (30, 25).
    const KVGenericRect<int> r = box->ItemRect();
    // EditAtPoint runs first and sets the item's focus area; the item is made the only selection
    // just when an editable control was hit.
    if (box->EditAtPoint({point.x - r.x, point.y - r.y}) && board.SelectOnlyItem(board.GetListItem(id))) {
        mView.SyncData(false);
        // The box is looked up again after SyncData instead of reusing the earlier pointer, and it
        // may be null by then.
        if ((box = mView.GetSubViewFrom(id))) box->FocusOnControl();
        return;
    }
    mView.SyncData(false);
    if ((box = mView.GetSubViewFrom(id))) box->FocusOnControl();
}

void KMDisplayBoardDelegate::ScrollBy(KVDisplayBoard&, const KVGenericPoint<int>& offset, void* view,
                                      bool sync) {
    // A null view means the scroll is meant for whichever view gets it, so only a different, named
    // view is turned away.
    if (view && view != &mView) return;
    mView.AdjustOrigin(offset.x, offset.y);
    mView.SyncDisplayArea(sync);
    if (sync) mView.ScrollPoint(mView.ScrollOrigin());
}

void KMDisplayBoardDelegate::SetDisplayArea(KVDisplayBoard&, const KVGenericRect<int>& area) {
    mView.ApplyDisplayArea();
    // The story map tells its views of every item it moves and of every change of its pages: the
    // same area again repaints nothing.
    if (mView.DrawsAllItemsFromData() && mAreaShown && area == *mAreaShown) return;
    // Stays empty until the first repaint, so the first area is never mistaken for a repeated one.
    // ApplyDisplayArea has run by now even for an unchanged area; only the repaint is skipped.
    mAreaShown = area;
    mView.update();
}

void KMDisplayBoardDelegate::InvalidateRect(KVDisplayBoard&, const KVGenericRect<int>& rect) {
    mView.SetNeedsDisplayInBoardRect(rect);
}

void KMDisplayBoardDelegate::WillInitFromScript(KVDisplayBoard&, KVScript&) {
    // The origin is read before SyncDisplayArea and the load can move it. Each call here needs its
    // DidInitFromScript, or notifications stay suppressed.
    mSavedScrollOrigin = mView.ScrollOrigin();
    mView.SyncDisplayArea(true);
    KVNotificationCenter::GetInstance().PushSuppression(true);
    ++mInitDepth;
}

void KMDisplayBoardDelegate::DidInitFromScript(KVDisplayBoard& board, KVScript&) {
    // The depth counts this delegate's own pushes, so a call without a matching WillInitFromScript
    // pops nothing that belongs to someone else.
    if (mInitDepth > 0) {
        --mInitDepth;
        KVNotificationCenter::GetInstance().PopSuppression();
    }
    mView.GetSubViewFrom(board.GetCurrentFocusedItem());
    mView.ReleaseEditor();
    // The scroll position comes back once the view has its new size; a view gone by then is left.
    QPointer<KMBoardView> view(&mView);
    // Copied by value because the lambda runs later, when another load may have overwritten the
    // member.
    const KVGenericPoint<int> origin = mSavedScrollOrigin;
    QTimer::singleShot(0, &mView, [view, origin] {
        if (!view) return;
        view->SetScrollOrigin(origin);
        view->SyncDisplayArea(true);
        view->ScrollPoint(origin);
    });
}

KVDisplayBoardDelegate::UndoHandler KMDisplayBoardDelegate::MakePanelHandler(
    QPointer<KMBoardView> view, std::weak_ptr<KVDisplayBoard> board) {
    // Both captures are weak, so a stored undo record keeps neither the view nor the board alive.
    // With the board gone, the reverse record is left without an action from here.
    return [view, board](KVUndoObject&, KVUndoObject& reverse) {
        // A panel closed since the change was made is not brought back: the undo runs all the same.
        if (view) view->ActivatePanel();
        if (const std::shared_ptr<KVDisplayBoard> live = board.lock()) reverse.SetAction(live->PrepareUndo());
    };
}

KVDisplayBoardDelegate::UndoHandler KMDisplayBoardDelegate::PrepareUndo(KVDisplayBoard& board) {
    if (!mView.HasBoardFocus()) return {};
    return MakePanelHandler(QPointer<KMBoardView>(&mView), board.weak_from_this());
}

void KMDisplayBoardDelegate::ZoomChanged(KVDisplayBoard& board, double) {
    mView.ZoomChanged();
    const KVGenericRect<int> frame = mView.SelectionFrame();
    // An empty selection frame means there is nothing to centre on, so the board's saved position
    // is used.
    if (frame.width <= 0 || frame.height <= 0) {
        mView.ScrollPoint(board.GetSavedScrollPosition());
    } else {
        const KVGenericRect<int> visible = mView.VisibleBoardRect();
        // Puts the middle of the selection in the middle of the visible area. A frame at x 400,
        // 200 wide, in a view showing 800 gives 400 + 100 - 400 = 100 as the new left edge. The
        // result may be negative and is not clamped here.
        const KVGenericPoint<int> centred{frame.x + frame.width / 2 - visible.width / 2,
                                          frame.y + frame.height / 2 - visible.height / 2};
        SetActiveScrollPosition(board, centred);
        SyncScrollOrigin();
    }
    KVNotificationCenter::GetInstance().PostNotification("Board Zoom Changed", board.GetSubjectSender());
}

void KMDisplayBoardDelegate::SyncScrollOrigin() {
    // Taken before SyncDisplayArea, so that the scroll goes to the origin as it was set, whatever
    // the sync does to it.
    const KVGenericPoint<int> origin = mView.ScrollOrigin();
    mView.SyncDisplayArea(true);
    mView.ScrollPoint(origin);
}

void KMDisplayBoardDelegate::ZOrderChanged(KVDisplayBoard&) {
    mView.update();
}

void KMDisplayBoardDelegate::ClearPopup(KVDisplayBoard&) {
    mView.ClearPopup();
}

void KMDisplayBoardDelegate::DidChangeFocusedItem(KVDisplayBoard&, const KVUUID& now,
                                                  const KVUUID& previous) {
    // A repeated notice for the same item leaves the editor untouched. Otherwise a new item gets
    // the editor, and Nil releases it.
    if (now == previous) return;
    if (now != KVUUID::Nil()) {
        mView.GetSubViewFrom(now);
        return;
    }
    mView.ReleaseEditor();
}

void KMDisplayBoardDelegate::ThemeChanged(KVDisplayBoard&) {
    mView.ThemeChanged();
}

KVDisplayBoardDelegate::Answer<KVGenericPoint<int>> KMDisplayBoardDelegate::GetActiveScrollPosition(
    KVDisplayBoard&) {
    // The first value tells whether this view has the board focus; the origin is filled in either
    // way.
    return {mView.HasBoardFocus(), mView.ScrollOrigin()};
}

void KMDisplayBoardDelegate::SetActiveScrollPosition(KVDisplayBoard&, const KVGenericPoint<int>& point) {
    mView.SetScrollOrigin(point);
}

void KMDisplayBoardDelegate::SyncDisplayArea(KVDisplayBoard&) {
    mView.SyncDisplayArea(true);
}

KVDisplayBoardDelegate::Answer<KVGenericRect<int>> KMDisplayBoardDelegate::GetActiveVisibleArea(
    KVDisplayBoard&) {
    return {mView.HasBoardFocus(), mView.VisibleBoardRect()};
}
