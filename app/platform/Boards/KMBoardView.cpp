#include "app/platform/Boards/KMBoardView.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVWindowPlacement.h"
#include "Common/Undo/KVUndoObject.h"
#include "Common/Undo/KVUndoScope.h"
#include "app/SplitView/KVSplitView.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Boards/KMBoardPointer.h"
#include "app/platform/Boards/KMBoardViewNotificationListener.h"
#include "app/platform/Boards/KMDisplayBoardDelegate.h"
#include "app/platform/Boards/KMItemBox.h"
#include "app/platform/Boards/KMItemBoxDragData.h"
#include "app/platform/Commands/KMMenuCommands.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/Clipboard/KVBoardClipboard.h"
#include "boards/Items/KVBeatItem.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "boards/Undo/KVListItemAttributeUndo.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/UI/KMDialogPlacement.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Script/KVScript.h"

namespace {

constexpr const char* kMoveUndoName = "Move";
constexpr const char* kResizeUndoName = "Resize";

// No notification is posted while the board draws itself.
class DrawingSuppression {
public:
    DrawingSuppression() { KVNotificationCenter::GetInstance().PushSuppression(true); }
    ~DrawingSuppression() { KVNotificationCenter::GetInstance().PopSuppression(); }
    DrawingSuppression(const DrawingSuppression&) = delete;
    DrawingSuppression& operator=(const DrawingSuppression&) = delete;
};

bool Intersects(const KVGenericRect<int>& a, const KVGenericRect<int>& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

KVGenericRect<int> Union(const KVGenericRect<int>& a, const KVGenericRect<int>& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

// The frame the view draws over an item's picture (the border of a card); none for an item
// without a frame.
void DrawItemFrame(QPainter& painter, const KVItem& item, const QRectF& rect) {
    const int width = item.GetFrameWidth();
    if (width <= 0) return;
    QPen pen(KMColor::ToQColor(item.GetFrameColor()), width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double inset = width / 2.0;
    painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
}

// An item drawn without its box: one that is neither hidden nor leaving, on a board with a script.
bool DrawsItself(const KVItem& item) {
    const KVDisplayBoard* board = item.GetBoard();
    return !item.IsDrawingSuppressed() && !item.IsMarkedForRemove() && board && board->GetScript();
}

// The stacked-items popover: the preview of the item under the pointer, drawn by the item over
// its popup rectangle. A tool window, so that it never takes the keyboard from the board.
class KMBoardViewPopover : public QWidget {
public:
    explicit KMBoardViewPopover(QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
        setObjectName(QStringLiteral("KMBoardViewPopover"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
    }
    void SetItem(std::weak_ptr<KVItem> item) {
        mItem = std::move(item);
        update();
    }
    std::shared_ptr<KVItem> GetItem() const { return mItem.lock(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const std::shared_ptr<KVItem> item = mItem.lock();
        if (!item) return;
        const DrawingSuppression suppression;
        QPainter painter(this);
        const KVGenericRect<int> r = item->GetPopupRect();
        KVGraphics graphics(
            std::make_unique<KMGraphicsImp>(painter, KVGraphicsImp::Rect{r.x, r.y, r.width, r.height}));
        item->DrawPopup(graphics);
        // The popover's own edge, as a popover window has, so that a white preview stands out
        // from the white cards under it.
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    }

private:
    std::weak_ptr<KVItem> mItem;
};

using PlacedItems = std::vector<std::pair<KVUUID, KVGenericRect<int>>>;

// The undo step of moved or resized cards: their rectangles go back (the panel that showed them
// comes forward when it is still there), and the redo step puts back the ones it replaced.
KVUndoObject::Action RestoreRects(QPointer<KMBoardView> view, std::weak_ptr<KVDisplayBoard> board,
                                  PlacedItems rects) {
    return [view, board, rects](KVUndoObject&, KVUndoObject& reverse) {
        const std::shared_ptr<KVDisplayBoard> live = board.lock();
        if (!live) return;
        if (view) view->ActivatePanel();
        PlacedItems replaced;
        for (const auto& [id, rect] : rects) {
            const std::shared_ptr<KVItem> item = live->GetItem(id);
            if (!item) continue;
            replaced.emplace_back(id, item->GetRect());
            live->SetItemRect(*item, rect);
        }
        reverse.SetAction(RestoreRects(view, board, std::move(replaced)));
        if (view) view->SyncData(false);
    };
}

// Places the items at their new rectangles as one undo step on the board's script.
void PlaceItems(KMBoardView& view, KVDisplayBoard& board, const PlacedItems& placed, const char* name) {
    PlacedItems before;
    for (const auto& [id, rect] : placed)
        if (const std::shared_ptr<KVItem> item = board.GetItem(id)) before.emplace_back(id, item->GetRect());
    if (before.empty()) return;
    const KVUndoScope group(
        board.GetScript(),
        std::make_unique<KVUndoObject>(
            name, RestoreRects(QPointer<KMBoardView>(&view), board.weak_from_this(), std::move(before))));
    for (const auto& [id, rect] : placed)
        if (const std::shared_ptr<KVItem> item = board.GetItem(id)) board.SetItemRect(*item, rect);
}

KVKey KeyOf(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
            return KVKey(KVKey::kDelete);
        case Qt::Key_Delete:
            return KVKey(KVKey::kFwdDelete);
        default:
            return KVKey(event.text().toStdString());
    }
}

}  // namespace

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

void KMBoardView::paintEvent(QPaintEvent* event) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    const DrawingSuppression suppression;
    const double z = ZoomFactor();
    const std::deque<KVUUID> ids = board->GetItemIDs();
    QRect dirty = event->rect();
    if (ids.empty()) {
        const KVGenericRect<int> v = VisibleBoardRect();
        dirty = QRectF(v.x * z, v.y * z, v.width * z, v.height * z).toAlignedRect();
    }
    const QRect area = QRectF(dirty.x() / z, dirty.y() / z, dirty.width() / z, dirty.height() / z)
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1);
    const KVGenericRect<int> dirtyBoard{area.x(), area.y(), area.width(), area.height()};

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, z != 1.0);
    painter.scale(z, z);
    painter.setClipRect(area);
    KVGraphics graphics(std::make_unique<KMGraphicsImp>(
        painter, KVGraphicsImp::Rect{dirtyBoard.x, dirtyBoard.y, dirtyBoard.width, dirtyBoard.height}));
    board->Draw(graphics);
    board->DrawBackground(graphics, dirtyBoard);
    const KVUUID skip = IsEditorShown() ? mEditor->GetID() : KVUUID::Nil();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        if (*it == skip) continue;
        // An item drawn from its data is where the view last showed it (every move is announced):
        // one outside the dirty rectangle is passed over without looking it up in the script.
        if (mDragMode == kNoDrag) {
            const auto shown = mShownRects.find(*it);
            if (shown != mShownRects.end() && !shown->second.IsEmpty() &&
                !Intersects(shown->second, dirtyBoard))
                continue;
        }
        const std::shared_ptr<KVItem> item = board->GetItem(*it);
        if (!item || !item->IsActive()) continue;
        const KVGenericRect<int> at = item->GetRect();
        KVGenericRect<int> r = at;
        if (mDragMode == kMoveDrag && item->IsSelected()) {
            r.x += mMoveOffset.x;
            r.y += mMoveOffset.y;
        } else if (mDragMode == kResizeDrag && *it == mPress.item) {
            r = mResizeRect;
        }
        if (r.width <= 0 || r.height <= 0 || !Intersects(r, dirtyBoard)) continue;
        const QRectF target(r.x, r.y, r.width, r.height);
        if (item->GetAreaCount() == 0) {
            // An item without controls (the story map's bars and markers) draws itself where it is
            // each time, so that it follows what it shows (a scene's colour, the selection's
            // length) without waiting for a new picture.
            if (!DrawsItself(*item)) continue;
            mShownRects[*it] = at;
            painter.save();
            painter.translate(r.x - at.x, r.y - at.y);
            graphics.SetBounds(at);
            item->Draw(graphics);
            graphics.SetBounds(dirtyBoard);
            painter.restore();
        } else {
            // A card is seen as its picture, which its controls are part of.
            const auto cached = mCache.find(*it);
            if (cached == mCache.end()) continue;
            painter.drawImage(target, cached->second);
        }
        // The board's marks over the item (the story map's count badge), then the item's frame.
        board->DrawItemOverlay(graphics, *it);
        DrawItemFrame(painter, *item, target);
    }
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

// ---- Pointer ---------------------------------------------------------------------------------

KVGenericPoint<int> KMBoardView::SnapIfOn(KVGenericPoint<int> point) const {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    return board && board->IsSnapToGrid() ? board->SnapPointToGrid(point) : point;
}

void KMBoardView::UpdateCursorAt(KVGenericPoint<int> point) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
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
    if (id == KVUUID::Nil() || popup.width <= 0 || popup.height <= 0) {
        if (mPopupItem != KVUUID::Nil() && id != mPopupItem) ClearPopup();
        return;
    }
    mPopupItem = id;
    if (!mPopupTimer->isActive()) mPopupTimer->start();
}

bool KMBoardView::IsPopupPending() const {
    return mPopupTimer->isActive();
}

void KMBoardView::ClearPopup() {
    mPopupItem = KVUUID::Nil();
    mPopupTimer->stop();
    if (mPopover) {
        mPopover->hide();
        static_cast<KMBoardViewPopover*>(mPopover)->SetItem({});
    }
}

QWidget* KMBoardView::GetPopover() const {
    return mPopover && mPopover->isVisible() ? mPopover : nullptr;
}

void KMBoardView::ExpirePopupTimer() {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    const KVGenericPoint<int> at = ToBoard(mapFromGlobal(QCursor::pos()));
    const std::shared_ptr<KVListItem> under = board ? board->FindItemAtPoint(at) : nullptr;
    const std::shared_ptr<KVItem> item =
        under && under->GetID() == mPopupItem ? board->GetItem(mPopupItem) : nullptr;
    const KVGenericRect<int> popup = item ? item->GetPopupRect() : KVGenericRect<int>();
    if (!item || popup.width < 1 || popup.height < 1) {
        ClearPopup();
        return;
    }
    ShowPopover(item);
}

void KMBoardView::ShowPopover(const std::shared_ptr<KVItem>& item) {
    const KVGenericRect<int> popup = item->GetPopupRect();
    if (!mPopover) mPopover = new KMBoardViewPopover(this);
    auto* popover = static_cast<KMBoardViewPopover*>(mPopover);
    // Under the item, centred on it, or above it low on the screen; wholly on the view's screen.
    const KVGenericRect<int> r = item->GetRect();
    const QPoint topLeft = mapToGlobal(ToWidget({r.x, r.y}));
    const QPoint bottomRight = mapToGlobal(ToWidget({r.Right(), r.Bottom()}));
    const QRect anchor(topLeft, bottomRight);
    const QRect room = KMDialogPlacement::AvailableArea(this);
    const KVGenericRect<int> placed = KVWindowPlacement::PlaceBesideAnchor(
        {anchor.x(), anchor.y(), anchor.width(), anchor.height()}, anchor.center().x() - popup.width / 2,
        popup.width, popup.height, {room.x(), room.y(), room.width(), room.height()}, 4);
    // Each tick shows the preview again; a popover already showing the item is left as it is.
    const QRect geometry(placed.x, placed.y, placed.width, placed.height);
    if (popover->isVisible() && popover->GetItem() == item && popover->geometry() == geometry) return;
    popover->SetItem(item);
    popover->setGeometry(geometry);
    popover->show();
    popover->update();
}

void KMBoardView::mousePressEvent(QMouseEvent* event) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || !board->IsEnabled()) return;
    MakeSelfFirstResponder();
    ClearPopup();
    const KVGenericPoint<int> p = ToBoard(event->position());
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
    mPress = Press{p,
                   modifiers,
                   listItem ? listItem->GetID() : KVUUID::Nil(),
                   item ? KMBoardPointer::BoundaryAt(*item, p) : 0,
                   item ? item->GetRect() : KVGenericRect<int>(),
                   false};
    mPressed = event->button() == Qt::LeftButton;
    mDragMode = kNoDrag;
    mMoveOffset = {0, 0};
    mLastPointer = event->position().toPoint();
    const bool extend = (modifiers & (KMBoardPointer::kShiftBit | KMBoardPointer::kCommandBit)) != 0;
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
    mPressed = false;
    mDragMode = kNoDrag;
    const Qt::KeyboardModifiers keys = event.modifiers();
    const KVMouseEvent mouse(keys & Qt::ControlModifier, keys & Qt::AltModifier, keys & Qt::ShiftModifier,
                             KMBoardPointer::Now(), 1, p, false);
    QWidget* content = window();
    if (auto* main = qobject_cast<QMainWindow*>(content); main && main->centralWidget())
        content = main->centralWidget();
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
    ContinueDrag(p);
    // Cards carried out of the visible area go to whichever view they are dropped on; the story
    // map's markers stay on the story map (released off it, they stay where they were).
    if (const QScrollArea* area = EnclosingScrollArea();
        area && mDragMode == kMoveDrag && !StoryMap() &&
        !area->viewport()->rect().contains(mapTo(area->viewport(), mLastPointer))) {
        StartItemDrag();
        return;
    }
    UpdateAutoScroll(mLastPointer);
}

void KMBoardView::mouseReleaseEvent(QMouseEvent* event) {
    if (!mPressed) return;
    const KVGenericPoint<int> p = ToBoard(event->position());
    ContinueDrag(p);
    if (KVStoryMapDisplayBoard* map = StoryMap()) {
        FinishMapDrag(*map, p);
        return;
    }
    FinishDrag();
}

KVStoryMapDisplayBoard* KMBoardView::StoryMap() const {
    return dynamic_cast<KVStoryMapDisplayBoard*>(GetBoard().get());
}

// The board decides whether the press began a move; the picture of the selection then jumps from
// page to page under the pointer, where the release would put it.
void KMBoardView::ContinueMapDrag(KVStoryMapDisplayBoard& map, KVGenericPoint<int> p) {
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
    const KVGenericRect<int> old{before.x + mMoveOffset.x, before.y, before.width, before.height};
    const KVGenericRect<int> target = map.GetItemRectAtPage(item->GetKind(), map.PageIndexAtX(p.x));
    mMoveOffset = {target.x - mPress.itemRect.x, 0};
    SetNeedsDisplayInBoardRect(old);
    SetNeedsDisplayInBoardRect({before.x + mMoveOffset.x, before.y, before.width, before.height});
}

// A move drops the selection on the page under the pointer, as one undo step; released outside
// the board it stays where it was.
void KMBoardView::FinishMapDrag(KVStoryMapDisplayBoard& map, KVGenericPoint<int> p) {
    mPressed = false;
    mDragMode = kNoDrag;
    mMoveOffset = {0, 0};
    mAutoScrollTimer->stop();
    mLasso->hide();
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
    if (!board || !board->IsEnabled() || event->button() != Qt::LeftButton) return;
    const KVGenericPoint<int> p = ToBoard(event->position());
    const std::shared_ptr<KVListItem> listItem = board->FindItemAtPoint(p);
    const KVMouseEvent mouse(event->modifiers() & Qt::ControlModifier, event->modifiers() & Qt::AltModifier,
                             event->modifiers() & Qt::ShiftModifier, KMBoardPointer::Now(), 2, p, false);
    board->MouseDoubleClick(mouse, listItem);
    SyncData(false);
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
    if (mDragMode == kNoDrag) {
        if (!mPress.moved) return;
        const std::shared_ptr<KVItem> item = board->GetItem(mPress.item);
        if (!item) {
            mDragMode = kLassoDrag;
        } else if ((mPress.boundary & KMBoardPointer::kEdges) && item->IsResizable()) {
            mDragMode = kResizeDrag;
            mResizeRect = mPress.itemRect;
        } else if (item->IsMovable() && item->IsDraggable() && item->IsSelected()) {
            mDragMode = kMoveDrag;
            ReleaseEditor();
        } else {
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
    const int x = std::min(p.x, mPress.point.x), y = std::min(p.y, mPress.point.y);
    mLassoRect = {x, y, std::abs(p.x - mPress.point.x), std::abs(p.y - mPress.point.y)};
    SyncLasso();
    if (!board || mLassoRect.width < kMinimumLasso || mLassoRect.height < kMinimumLasso) return;
    for (const KVUUID& id : board->GetItemIDs()) {
        const std::shared_ptr<KVItem> item = board->GetItem(id);
        if (!item) continue;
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
    const KVGenericPoint<int> snapped = SnapIfOn(target);
    const KVGenericRect<int> old{before.x + mMoveOffset.x, before.y + mMoveOffset.y, before.width,
                                 before.height};
    mMoveOffset = {snapped.x - mPress.itemRect.x, snapped.y - mPress.itemRect.y};
    SetNeedsDisplayInBoardRect(old);
    SetNeedsDisplayInBoardRect(
        {before.x + mMoveOffset.x, before.y + mMoveOffset.y, before.width, before.height});
}

void KMBoardView::ResizePreview(KVGenericPoint<int> p) {
    const KVGenericRect<int> r = mPress.itemRect;
    const int dx = p.x - mPress.point.x, dy = p.y - mPress.point.y;
    int left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
    const auto snapX = [this](int x) { return SnapIfOn({x, 0}).x; };
    const auto snapY = [this](int y) { return SnapIfOn({0, y}).y; };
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
    const DragMode mode = mDragMode;
    mPressed = false;
    mDragMode = kNoDrag;
    mAutoScrollTimer->stop();
    mLasso->hide();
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
    mMoveOffset = {0, 0};
    mLassoRect = {};
    if (mode == kMoveDrag) SyncData(true);
    SyncData(false);
    update();
}

void KMBoardView::UpdateAutoScroll(const QPoint& widgetPoint) {
    QScrollArea* area = EnclosingScrollArea();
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
    if (!area || !mPressed || mDragMode == kNoDrag) {
        mAutoScrollTimer->stop();
        return;
    }
    const QPoint inViewport = mapTo(area->viewport(), mLastPointer);
    const QRect inner = area->viewport()->rect().adjusted(kAutoScrollMargin, kAutoScrollMargin,
                                                          -kAutoScrollMargin, -kAutoScrollMargin);
    const double z = ZoomFactor();
    const int step = static_cast<int>(std::lround(kAutoScrollStep * z));
    const int dx = inViewport.x() < inner.left() ? -step : inViewport.x() > inner.right() ? step : 0;
    const int dy = inViewport.y() < inner.top() ? -step : inViewport.y() > inner.bottom() ? step : 0;
    QScrollBar* h = area->horizontalScrollBar();
    QScrollBar* v = area->verticalScrollBar();
    const int h0 = h->value(), v0 = v->value();
    h->setValue(h0 + dx);
    v->setValue(v0 + dy);
    // The pointer stays where it is in the viewport, so on the board it moved by the scroll.
    mLastPointer += QPoint(h->value() - h0, v->value() - v0);
    ContinueDrag(ToBoard(mLastPointer));
    SyncLasso();
}

// ---- Keys, wheel and pinch -------------------------------------------------------------------

void KMBoardView::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Z and Ctrl+Shift+Z reach the script's history through the window's Edit menu, as
    // they do from the script text and the scene panes.
    const bool undo = event->matches(QKeySequence::Undo);
    const bool redo = !undo && (event->matches(QKeySequence::Redo) ||
                                event->keyCombination() ==
                                    QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z));
    if ((undo || redo) && !mPressed) {
        KMMenuCommands::PerformCommandWithID(
            undo ? KMScriptMenuBar::kUndoCommand : KMScriptMenuBar::kRedoCommand, true);
        SyncData(false);
        update();
        return;
    }
    // Ctrl+X, Ctrl+C, Ctrl+V and Ctrl+A likewise run the Edit menu's items, which act on the board.
    std::int32_t edit = 0;
    if (event->matches(QKeySequence::Cut))
        edit = KMScriptMenuBar::kCutCommand;
    else if (event->matches(QKeySequence::Copy))
        edit = KMScriptMenuBar::kCopyCommand;
    else if (event->matches(QKeySequence::Paste))
        edit = KMScriptMenuBar::kPasteCommand;
    else if (event->matches(QKeySequence::SelectAll))
        edit = KMScriptMenuBar::kSelectAllCommand;
    if (edit != 0 && !mPressed) {
        KMMenuCommands::PerformCommandWithID(edit, true);
        SyncData(false);
        update();
        return;
    }
    BoardKeyPress(*event);
}

void KMBoardView::BoardKeyPress(QKeyEvent& event) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || mPressed) return;
    const bool command = event.modifiers() & Qt::ControlModifier;
    const QString text = event.text();
    if (text == QStringLiteral("+") || text == QStringLiteral("-") ||
        (text == QStringLiteral("=") && !(event.modifiers() & Qt::KeypadModifier))) {
        // Without Ctrl these keys do nothing on a board.
        if (command && text != QStringLiteral("-")) board->ZoomIn();
        if (command && text == QStringLiteral("-")) board->ZoomOut();
        event.accept();
        return;
    }
    if (command && (event.key() == Qt::Key_Plus || event.key() == Qt::Key_Equal)) {
        board->ZoomIn();
        event.accept();
        return;
    }
    if (command && event.key() == Qt::Key_Minus) {
        board->ZoomOut();
        event.accept();
        return;
    }
    // Keys typed into an item's text never act on the board: typing must not delete cards.
    if (board->IsSelectedItemEditing() || (mEditor && mEditor->IsEditing())) {
        event.ignore();
        return;
    }
    board->KeyDown(KeyOf(event));
    board->KeyUp();
    event.accept();
    SyncData(false);
}

void KMBoardView::ZoomBy(double delta) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    const double z = board->GetZoomLevel();
    const double next = z + delta * z;
    if (std::isfinite(next)) board->SetZoomLevel(next);
}

void KMBoardView::wheelEvent(QWheelEvent* event) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || !(event->modifiers() & Qt::ControlModifier) ||
        !dynamic_cast<KVBeatDisplayBoard*>(board.get())) {
        QWidget::wheelEvent(event);
        return;
    }
    const bool precise = !event->pixelDelta().isNull();
    double dy = precise ? event->pixelDelta().y() : event->angleDelta().y() / 120.0;
    if (event->inverted()) dy = -dy;
    if (dy != 0) ZoomBy(dy * (precise ? 0.01 : 0.05));
    event->accept();
}

bool KMBoardView::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            bool disabled = false;
            if (KVPreferencesFactory::TryGetInstance())
                KVPreferences().GetBool(KVPreferenceNames::kTrackpadMagnificationDisabled, disabled);
            if (!disabled) ZoomBy(gesture->value());
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void KMBoardView::focusInEvent(QFocusEvent* event) {
    if (const std::shared_ptr<KVDisplayBoard> board = GetBoard()) board->SaveActiveScrollPosition();
    QWidget::focusInEvent(event);
}

void KMBoardView::focusOutEvent(QFocusEvent* event) {
    if (const std::shared_ptr<KVDisplayBoard> board = GetBoard()) board->SaveActiveScrollPosition();
    QWidget::focusOutEvent(event);
}

// ---- Drops -----------------------------------------------------------------------------------

bool KMBoardView::AcceptsMove(const QMimeData& data, KVGenericPoint<int> at) const {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || mDragMode == kLassoDrag || mDragMode == kResizeDrag) return false;
    if (!data.hasFormat(QString::fromLatin1(KMItemBoxDragData::kMimeType))) return false;
    const std::optional<std::vector<KVUUID>> ids =
        KMItemBoxDragData::Decode(data.data(QString::fromLatin1(KMItemBoxDragData::kMimeType)));
    if (!ids || ids->empty()) return false;
    if (!dynamic_cast<KVBeatDisplayBoard*>(board.get())) return false;
    // Every item the board holds must still lie inside the canvas where it would land.
    const std::shared_ptr<KVItem> first = board->GetItem(ids->front());
    const KVGenericRect<int> a = board->GetDisplayArea();
    const int dx = first ? at.x - first->GetRect().x : 0, dy = first ? at.y - first->GetRect().y : 0;
    bool any = false;
    for (const KVUUID& id : *ids) {
        const std::shared_ptr<KVItem> item = board->GetItem(id);
        if (!item) continue;
        any = true;
        const KVGenericRect<int> r = item->GetRect();
        if (r.x + dx < a.x || r.y + dy < a.y || r.x + dx + r.width > a.x + a.width ||
            r.y + dy + r.height > a.y + a.height)
            return false;
    }
    return any;
}

namespace {

QString StyledTextMime() {
    return QString::fromLatin1(KVBoardClipboard::kStyledTextType);
}

std::vector<std::string> LocalFiles(const QMimeData& data) {
    std::vector<std::string> paths;
    if (!data.hasUrls()) return paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

// Outside data as the board reads it: file paths and plain text as strings, the styled-text
// scrap and the dragged ids as they came.
KVDropData ToDropData(const QMimeData& data, bool withItems) {
    KVDropData drop;
    const auto raw = [&](const char* type, const QByteArray& bytes) {
        auto block = std::make_unique<KVMemObject>();
        block->Write(bytes.constData(), static_cast<int>(bytes.size()));
        drop[type] = std::move(block);
    };
    if (const std::vector<std::string> paths = LocalFiles(data); !paths.empty()) {
        auto block = std::make_unique<KVMemObject>();
        {
            KVOStream out(*block);
            for (const std::string& path : paths) out << path;
        }
        drop[KVClipboardType::kFileNamesTypeString] = std::move(block);
    } else {
        if (data.hasFormat(StyledTextMime()))
            raw(KVBoardClipboard::kStyledTextType, data.data(StyledTextMime()));
        if (data.hasText()) {
            auto block = std::make_unique<KVMemObject>();
            {
                KVOStream out(*block);
                out << data.text().toStdString();
            }
            drop[KVClipboardType::kPlainTextTypeString] = std::move(block);
        }
    }
    if (withItems && data.hasFormat(QString::fromLatin1(KMItemBoxDragData::kMimeType)))
        raw(KMItemBoxDragData::kMimeType, data.data(QString::fromLatin1(KMItemBoxDragData::kMimeType)));
    return drop;
}

}  // namespace

// Dragged cards from another board, files and text: the story map takes beats and structure
// points from the beat board; the beat board takes picture files and text as new cards.
bool KMBoardView::AcceptsOutsideDrop(const QMimeData& data, const QObject* source) const {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || source == this || mDragMode == kLassoDrag || mDragMode == kResizeDrag) return false;
    const bool beats = dynamic_cast<KVBeatDisplayBoard*>(board.get()) != nullptr;
    if (data.hasFormat(QString::fromLatin1(KMItemBoxDragData::kMimeType))) {
        if (beats) return false;
        const std::optional<std::vector<KVUUID>> ids =
            KMItemBoxDragData::Decode(data.data(QString::fromLatin1(KMItemBoxDragData::kMimeType)));
        KVScript* script = board->GetScript();
        if (!ids || !script) return false;
        return std::any_of(ids->begin(), ids->end(), [&](const KVUUID& id) {
            int type = -1;
            return script->FindListItemAnywhere(id, type) != nullptr &&
                   (type == kBeatListItem || type == kStructurePointListItem);
        });
    }
    if (!beats) return false;
    return !LocalFiles(data).empty() || data.hasText() || data.hasFormat(StyledTextMime());
}

bool KMBoardView::AcceptsDrop(const QMimeData& data, KVGenericPoint<int> at, const QObject* source) const {
    if (source == this) return AcceptsMove(data, at);
    return AcceptsOutsideDrop(data, source);
}

void KMBoardView::dragEnterEvent(QDragEnterEvent* event) {
    if (AcceptsDrop(*event->mimeData(), ToBoard(event->position()), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KMBoardView::dragMoveEvent(QDragMoveEvent* event) {
    if (AcceptsDrop(*event->mimeData(), ToBoard(event->position()), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void KMBoardView::dropEvent(QDropEvent* event) {
    const KVGenericPoint<int> at = ToBoard(event->position());
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board || !AcceptsDrop(*event->mimeData(), at, event->source())) {
        event->ignore();
        return;
    }
    if (event->source() != this) {
        DropFromOutside(*event->mimeData(), at);
        event->acceptProposedAction();
        return;
    }
    const std::vector<KVUUID> ids = *KMItemBoxDragData::Decode(
        event->mimeData()->data(QString::fromLatin1(KMItemBoxDragData::kMimeType)));
    const std::shared_ptr<KVItem> first = board->GetItem(ids.front());
    const KVGenericPoint<int> target = SnapIfOn(at);
    const int dx = first ? target.x - first->GetRect().x : 0, dy = first ? target.y - first->GetRect().y : 0;
    PlacedItems placed;
    for (const KVUUID& id : ids) {
        const std::shared_ptr<KVItem> item = board->GetItem(id);
        if (!item) continue;
        const KVGenericRect<int> r = item->GetRect();
        placed.emplace_back(id, KVGenericRect<int>(r.x + dx, r.y + dy, r.width, r.height));
    }
    PlaceItems(*this, *board, placed, kMoveUndoName);
    event->acceptProposedAction();
    SyncData(false);
    update();
}

bool KMBoardView::DropFromOutside(const QMimeData& data, KVGenericPoint<int> at) {
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return false;
    KVDropData drop = ToDropData(data, true);
    if (StoryMap())
        KVUsageAnalytics::TrackEvent("DragScripttoSM", "BeatBoard", "");
    else if (dynamic_cast<KVBeatDisplayBoard*>(board.get()))
        KVUsageAnalytics::TrackEvent("DragScripttoBeat", "BeatBoard", "");
    bool taken = false;
    const QPointer<KMBoardView> self(this);
    try {
        // A card made of text or files is one undo step; dragged cards make their own.
        std::optional<KVUndoScope> undo;
        if (!drop.contains(KMItemBoxDragData::kMimeType))
            undo.emplace(board->GetScript(), KVBoardClipboard::kPasteActionID);
        taken = board->DropData(drop, at, SnapIfOn(at), false);
    } catch (const std::exception& error) {
        // Nothing may leave the event handler: the drop is refused and said so.
        std::cerr << "The drop could not be taken: " << error.what() << '\n';
    }
    if (!self) return taken;
    SyncData(false);
    update();
    return taken;
}

void KMBoardView::StartItemDrag() {
    // Board items leave the view as their ids; the view they are dropped on decides.
    const std::shared_ptr<KVDisplayBoard> board = GetBoard();
    if (!board) return;
    mAutoScrollTimer->stop();
    mPressed = false;
    mDragMode = kNoDrag;
    mMoveOffset = {0, 0};
    update();
    const std::deque<KVUUID> selection = board->GetSelectedItems();
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(KMItemBoxDragData::kMimeType),
                  KMItemBoxDragData::Encode({selection.begin(), selection.end()}));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
    SyncData(false);
}
