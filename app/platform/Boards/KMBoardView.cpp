#include "app/platform/Boards/KMBoardView.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/SplitView/KVSplitView.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Boards/KMBoardViewNotificationListener.h"
#include "app/platform/Boards/KMDisplayBoardDelegate.h"
#include "app/platform/Boards/KMItemBox.h"
#include "app/platform/Boards/detail/KMBoardViewDetail.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/Items/KVBeatItem.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "boards/Undo/KVListItemAttributeUndo.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"

using KMBoardViewDetail::Union;

KMLasso::KMLasso(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    setStyleSheet(QStringLiteral("KMLasso { border: 2px solid gray; background: rgba(128, 128, 128, 40); }"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

KMBoardView::KMBoardView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    mLasso = new KMLasso(this);
    mAutoScrollTimer = new QTimer(this);
    mAutoScrollTimer->setInterval(kAutoScrollInterval);
    connect(mAutoScrollTimer, &QTimer::timeout, this, &KMBoardView::AutoScrollStep);
    mPopupTimer = new QTimer(this);
    mPopupTimer->setInterval(kPopupInterval);
    connect(mPopupTimer, &QTimer::timeout, this, &KMBoardView::ExpirePopupTimer);
}

KMBoardView::~KMBoardView() {
    RevertView();
}

// ---- Board -----------------------------------------------------------------------------------

void KMBoardView::SetBoard(std::weak_ptr<KVDisplayBoard> board) {
    RevertView();
    mBoard = std::move(board);
    const std::shared_ptr<KVDisplayBoard> live = mBoard.lock();
    if (!live) return;
    mListener = std::make_unique<KMBoardViewNotificationListener>(*this);
    mDelegate = std::make_shared<KMDisplayBoardDelegate>(*this);
    live->AddDelegate(mDelegate);
    setAcceptDrops(true);
    if (QScrollArea* area = EnclosingScrollArea()) {
        for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, [this] {
                ClearPopup();
                // While the selection is moved the origin stays where the drag began.
                if (mDragMode == kMoveDrag) return;
                const QScrollArea* scroll = EnclosingScrollArea();
                const double z = ZoomFactor();
                if (scroll && z > 0)
                    mOrigin = {scroll->horizontalScrollBar()->value() / z,
                               scroll->verticalScrollBar()->value() / z};
                if (mCache.empty()) update();
            });
    }
    mBoundary = 0;
    ApplyDisplayArea();
    SyncData(true);
}

void KMBoardView::RevertView() {
    ClearPopup();
    mAutoScrollTimer->stop();
    mListener.reset();
    mDelegate.reset();
    DropEditor();
    mCache.clear();
    mShownRects.clear();
    mBoard.reset();
    mDragMode = kNoDrag;
    mPressed = false;
}

bool KMBoardView::IsEmpty() const {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    return !board || board->GetItemCount() <= 0;
}

bool KMBoardView::KeepsEditorOnUpdate() const {
    return !dynamic_cast<const KVStoryMapDisplayBoard*>(GetBoard().get());
}

void KMBoardView::SetAllowsFirstResponder(bool allows) {
    mAllowsFirstResponder = allows;
    setFocusPolicy(allows ? Qt::StrongFocus : Qt::NoFocus);
}

bool KMBoardView::HasBoardFocus() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void KMBoardView::MakeSelfFirstResponder() {
    if (mAllowsFirstResponder) setFocus(Qt::OtherFocusReason);
}

// ---- Item pictures and the live item box -----------------------------------------------------

KMItemBox* KMBoardView::MoveEditor(const KVUUID& id) {
    if (mEditor && mEditor->HasItem() && mEditor->GetID() == id) return mEditor;
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || id == KVUUID::Nil()) return nullptr;
    const std::shared_ptr<KVListItem> listItem = board->GetListItem(id);
    const std::shared_ptr<KVItem> item = listItem ? board->GetItem(id) : nullptr;
    // An item drawn from its data has no controls to edit and needs no picture.
    if (!item || DrawsFromData(*item)) return nullptr;
    if (mEditor) {
        const QWidget* focus = QApplication::focusWidget();
        if (focus && mEditor->isAncestorOf(focus))
            ReleaseEditor();
        else
            CacheEditor();
        DropEditor();
    }
    mEditor = new KMItemBox(*this, item, listItem);
    mBoundary = 0;
    mEditor->Initialize();
    mEditor->SynchToData();
    return mEditor;
}

void KMBoardView::CacheEditor() {
    if (!mEditor || LeavesPictureForShow()) return;
    const std::shared_ptr<KVItem> item = mEditor->GetItem();
    if (!item) return;
    QImage image = mEditor->Snapshot(ZoomFactor() * devicePixelRatioF());
    if (image.isNull()) return;
    image.setDevicePixelRatio(devicePixelRatioF());
    mCache[mEditor->GetID()] = std::move(image);
    SetNeedsDisplayInBoardRect(item->GetRect());
}

void KMBoardView::ReleaseEditor() {
    if (!mEditor) return;
    const QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus && (focus == this || isAncestorOf(focus));
    CacheEditor();
    DropEditor();
    if (focusInside) MakeSelfFirstResponder();
}

void KMBoardView::DropEditor() {
    if (!mEditor) return;
    KMItemBox* editor = mEditor;
    mEditor = nullptr;
    editor->hide();
    // A control may be the caller (its editing just ended): the box goes once the event is done.
    editor->deleteLater();
}

KMItemBox* KMBoardView::AddBeatToView(const KVUUID& id) {
    if (RepaintItemDrawnFromData(id)) return nullptr;
    if (mCache.contains(id) || LeavesPictureForShow()) return nullptr;
    KMItemBox* box = MoveEditor(id);
    CacheEditor();
    return box;
}

void KMBoardView::RemoveItems(const std::vector<KVUUID>& ids) {
    if (!mEditor) return;
    if (std::find(ids.begin(), ids.end(), mEditor->GetID()) == ids.end()) return;
    const QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus && mEditor->isAncestorOf(focus);
    DropEditor();
    if (focusInside) MakeSelfFirstResponder();
}

bool KMBoardView::LeavesPictureForShow() {
    if (!TakesPicturesLater()) return false;
    mPicturesPending = true;
    return true;
}

void KMBoardView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (mPicturesPending && board && mDragMode != kMoveDrag && board->IsInitialized()) {
        TakeAllPictures();
        PlaceEditor();
    }
}

void KMBoardView::TakeAllPictures() {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    mCache.clear();
    mShownRects.clear();
    mPicturesPending = TakesPicturesLater();
    if (board && !mPicturesPending) {
        const std::deque<KVUUID> ids = board->GetItemIDs();
        // Each box made only for its picture goes at once, so that the next item's box does not
        // picture it a second time.
        for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
            const bool live = mEditor && mEditor->HasItem() && mEditor->GetID() == *it;
            if (AddBeatToView(*it) && !live) DropEditor();
        }
        // The editor returns to the item being edited.
        if (board->GetCurrentFocusedItem() != KVUUID::Nil()) MoveEditor(board->GetCurrentFocusedItem());
    }
    update();
}

bool KMBoardView::IsEditorShown() const {
    return mEditor && mEditor->isVisible();
}

bool KMBoardView::DrawsFromData(const KVItem& item) {
    return item.GetAreaCount() == 0;
}

bool KMBoardView::RepaintItemDrawnFromData(const KVUUID& id) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    const std::shared_ptr<KVItem> item = board ? board->GetItem(id) : nullptr;
    if (!item || !DrawsFromData(*item)) return false;
    const KVGenericRect<int> now = item->GetRect();
    auto [shown, added] = mShownRects.try_emplace(id, now);
    if (!added && !shown->second.IsEmpty()) SetNeedsDisplayInBoardRect(shown->second);
    shown->second = now;
    if (!now.IsEmpty()) SetNeedsDisplayInBoardRect(now);
    return true;
}

bool KMBoardView::ForgetItemDrawnFromData(const KVUUID& id) {
    const auto shown = mShownRects.find(id);
    if (shown == mShownRects.end()) return false;
    if (!shown->second.IsEmpty()) SetNeedsDisplayInBoardRect(shown->second);
    mShownRects.erase(shown);
    return true;
}

KVGenericRect<int> KMBoardView::ShownRectOf(const KVUUID& id) const {
    const auto shown = mShownRects.find(id);
    return shown == mShownRects.end() ? KVGenericRect<int>() : shown->second;
}

void KMBoardView::PlaceEditor() {
    if (!mEditor) return;
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    const bool editing = board && KeepsEditorOnUpdate() && mEditor->IsEditing() && mEditor->IsSelected() &&
                         mDragMode == kNoDrag;
    if (!editing) {
        if (mEditor->isVisible()) {
            mEditor->hide();
            CacheEditor();
        }
        return;
    }
    const KVGenericRect<int> r = mEditor->ItemRect();
    mEditor->move(ToWidget({r.x, r.y}));
    if (!mEditor->isVisible()) {
        mEditor->show();
        mEditor->raise();
        mLasso->raise();
    }
}

// ---- Display ---------------------------------------------------------------------------------

double KMBoardView::ZoomFactor() const {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    const double z = board ? board->GetZoomFactor() : 1.0;
    return z > 0 ? z : 1.0;
}

QPoint KMBoardView::ToWidget(KVGenericPoint<int> p) const {
    const double z = ZoomFactor();
    return {static_cast<int>(std::lround(p.x * z)), static_cast<int>(std::lround(p.y * z))};
}

KVGenericPoint<int> KMBoardView::ToBoard(const QPointF& w) const {
    const double z = ZoomFactor();
    return {static_cast<int>(std::floor(w.x() / z)), static_cast<int>(std::floor(w.y() / z))};
}

void KMBoardView::SetNeedsDisplayInBoardRect(const KVGenericRect<int>& r) {
    const double z = ZoomFactor();
    update(QRectF(r.x * z, r.y * z, r.width * z, r.height * z).toAlignedRect().adjusted(-2, -2, 2, 2));
}

void KMBoardView::SetNeedsDisplayForItem(const KVUUID& id) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (const std::shared_ptr<KVItem> item = board ? board->GetItem(id) : nullptr)
        SetNeedsDisplayInBoardRect(item->GetRect());
}

KVGenericRect<int> KMBoardView::SelectionFrame() const {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    KVGenericRect<int> frame;
    if (!board) return frame;
    for (const KVUUID& id : board->GetSelectedItems())
        if (const std::shared_ptr<KVItem> item = board->GetItem(id)) frame = Union(frame, item->GetRect());
    return frame;
}

KVGenericRect<int> KMBoardView::VisibleBoardRect() const {
    const double z = ZoomFactor();
    if (const QScrollArea* area = EnclosingScrollArea()) {
        const QSize size = area->viewport()->size();
        return {static_cast<int>(area->horizontalScrollBar()->value() / z),
                static_cast<int>(area->verticalScrollBar()->value() / z), static_cast<int>(size.width() / z),
                static_cast<int>(size.height() / z)};
    }
    return {0, 0, static_cast<int>(width() / z), static_cast<int>(height() / z)};
}

// ---- Keeping in step with the board ----------------------------------------------------------

void KMBoardView::SyncData(bool full) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || mDragMode == kMoveDrag || !board->IsInitialized()) return;
    if (full) {
        SetScrollOrigin(board->GetSavedScrollPosition());
        TakeAllPictures();
    } else {
        SyncLasso();
        SetNeedsDisplayInBoardRect(SelectionFrame());
    }
    PlaceEditor();
}

void KMBoardView::SyncDisplayArea(bool notify) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    const KVGenericRect<int> area = board->GetDisplayArea();
    const KVGenericRect<int> visible = VisibleBoardRect();
    const KVGenericPoint<int> o = ScrollOrigin();
    const KVGenericRect<int> wanted = Union(area, {o.x, o.y, visible.width, visible.height});
    board->GrowDisplayAreaToFit(wanted);
    if (notify) ApplyDisplayArea();
}

void KMBoardView::ApplyDisplayArea() {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    const KVGenericRect<int> area = board->GetDisplayArea();
    if (area.width <= 0 || area.height <= 0) {
        emit DisplayAreaChanged();
        return;
    }
    const double z = ZoomFactor();
    const QSize size(static_cast<int>(std::ceil((area.x + area.width) * z)),
                     static_cast<int>(std::ceil((area.y + area.height) * z)));
    if (size != this->size()) resize(size);
    emit DisplayAreaChanged();
}

void KMBoardView::ZoomChanged() {
    // The story map lays its pages out again at the new zoom, centred in the visible width.
    if (KVStoryMapDisplayBoard* map = StoryMap()) {
        const QScrollArea* area = EnclosingScrollArea();
        map->RefreshDisplayArea(area ? area->viewport()->width() : -1);
    }
    ApplyDisplayArea();
    // Every picture is taken again at the new scale, so that text stays sharp.
    SyncData(true);
    emit ZoomLevelChanged();
}

void KMBoardView::SyncLasso() {
    if (mDragMode == kLassoDrag && mLassoRect.width >= kMinimumLasso && mLassoRect.height >= kMinimumLasso) {
        const double z = ZoomFactor();
        mLasso->setGeometry(
            QRectF(mLassoRect.x * z, mLassoRect.y * z, mLassoRect.width * z, mLassoRect.height * z)
                .toAlignedRect());
        mLasso->show();
        mLasso->raise();
    } else {
        mLasso->hide();
    }
}

void KMBoardView::ShowBoardItem(const std::vector<KVUUID>& ids) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || ids.empty()) return;
    const std::shared_ptr<KVListItem> listItem = board->GetListItem(ids.front());
    const std::shared_ptr<KVItem> item = listItem ? board->GetItem(ids.front()) : nullptr;
    if (!item) return;
    board->SelectOnlyItem(listItem);
    const KVGenericRect<int> r = item->GetRect();
    const KVGenericRect<int> b = VisibleBoardRect();
    const KVGenericPoint<int> origin{r.x + r.width / 2 - b.width / 2, r.y + r.height / 2 - b.height / 2};
    SetScrollOrigin(origin);
    ScrollPoint(origin);
    SyncData(false);
}

namespace {

// Undoing an edit brings back the panel of the active script window it was made in; a panel no
// longer there leaves the window as it is.
void BringPanelToFront(std::uint16_t panel) {
    KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    KVSplitView* split = displays ? displays->GetActiveSplitView() : nullptr;
    if (!split) return;
    KVView* view = panel == 1 ? split->GetFirstView() : split->GetSecondView();
    if (!view) throw std::runtime_error("Unexpected split state.");
    split->ActivateView(view);
}

}  // namespace

void KMBoardView::PrepareUndoForListItem(const KVUUID& id, const std::string& attribute,
                                         KVUndoable& undoable) {
    static const bool installed = (kv::board::undo::SetPanelActivator(&BringPanelToFront), true);
    (void)installed;
    kv::board::undo::KVListItemAttributeDesc description;
    KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    if (KVSplitView* split = displays ? displays->GetActiveSplitView() : nullptr)
        description.activePanel = static_cast<std::uint16_t>(split->GetActivePanel());
    if (const std::shared_ptr<KVDisplayBoard> board = GetBoard()) description.board = board;
    description.itemID = id;
    description.attribute = attribute;
    kv::board::undo::prepareUndoForListItemAttribute(std::move(description), undoable);
}

void KMBoardView::EditingEnded(const KVUUID& id) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    QTimer::singleShot(0, this, [this, id] {
        if (mEditor && mEditor->GetID() == id) {
            PlaceEditor();
            CacheEditor();
        }
        MakeSelfFirstResponder();
    });
    if (board) SetNeedsDisplayForItem(id);
}

void KMBoardView::ThemeChanged() {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    for (const KVUUID& id : board->GetItemIDs()) {
        const std::shared_ptr<KVItem> item = board->GetItem(id);
        const auto* beat = dynamic_cast<const KVBeatItem*>(item.get());
        if (!item || (beat && !beat->UsesThemeColor() && !(item->GetItemColor() == KVColor::White))) continue;
        MoveEditor(id);
        CacheEditor();
    }
    update();
}

// ---- Scroll origin ---------------------------------------------------------------------------

QScrollArea* KMBoardView::EnclosingScrollArea() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) return area->widget() == this ? area : nullptr;
    return nullptr;
}

KVGenericPoint<int> KMBoardView::ScrollOrigin() const {
    return {static_cast<int>(std::ceil(mOrigin.x)), static_cast<int>(std::ceil(mOrigin.y))};
}

void KMBoardView::SetScrollOrigin(KVGenericPoint<int> origin) {
    mOrigin = {static_cast<double>(origin.x), static_cast<double>(origin.y)};
}

void KMBoardView::AdjustOrigin(double dx, double dy) {
    mOrigin.x += dx;
    mOrigin.y += dy;
}

void KMBoardView::ScrollPoint(KVGenericPoint<int> origin) {
    QScrollArea* area = EnclosingScrollArea();
    if (!area) return;
    const double z = ZoomFactor();
    const KVGenericPoint<double> kept = mOrigin;
    area->horizontalScrollBar()->setValue(static_cast<int>(std::lround(origin.x * z)));
    area->verticalScrollBar()->setValue(static_cast<int>(std::lround(origin.y * z)));
    if (mDragMode == kMoveDrag) mOrigin = kept;
}
