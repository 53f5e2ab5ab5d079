#pragma once
// KMBoardView: the widget that shows and edits one display board.

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/functional/hash.hpp>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVGeometry.h"

class QMimeData;
class QScrollArea;
class QTimer;
class KMBoardViewNotificationListener;
class KMDisplayBoardDelegate;
class KMItemBox;
class KVDisplayBoard;
class KVStoryMapDisplayBoard;
class KVItem;
class KVUndoable;

// The rubber band of a lasso selection: a grey line 2 wide over a light fill, always on top of
// the board's items.
class KMLasso : public QFrame {
    Q_OBJECT
public:
    explicit KMLasso(QWidget* parent);
};

// Shows a board (the beat board, the story map) and turns the writer's pointer, keys, wheel and
// pinches into board operations. The board decides about items, selection and zoom; the view
// keeps a picture of every item (taken from its one live item box) and repaints only the items
// that meet the dirty rectangle, in stacking order with the front-most on top. The widget is the
// display area at the board's zoom: one board unit is zoom/100 pixels. It never owns the board:
// once the board is gone every operation does nothing. Its delegate and notification listener
// pass the board's changes on to it. Main thread only.
class KMBoardView : public QWidget {
    Q_OBJECT
public:
    // What a press started: the board's drag modes.
    enum DragMode { kNoDrag = 0, kLassoDrag = 1, kMoveDrag = 2, kResizeDrag = 3 };
    // The auto-scroll tick, the inner margin beyond which a drag scrolls, and the scroll step.
    static constexpr int kAutoScrollInterval = 50;  // milliseconds
    static constexpr int kAutoScrollMargin = 25;
    static constexpr int kAutoScrollStep = 30;
    // The stacked-items popover's tick.
    static constexpr int kPopupInterval = 500;  // milliseconds
    // A lasso smaller than this selects nothing and is not shown.
    static constexpr int kMinimumLasso = 2;

    explicit KMBoardView(QWidget* parent = nullptr);
    ~KMBoardView() override;

    // ---- Board ----
    // Shows the board (weakly held): makes the delegate and the listener and takes every item's
    // picture. A view given a new board first drops everything of the old one.
    void SetBoard(std::weak_ptr<KVDisplayBoard> board);
    void RevertView();
    std::shared_ptr<KVDisplayBoard> GetBoard() const { return mBoard.lock(); }
    bool IsEmpty() const;
    // Whether the board keeps the editor on the updated item (the beat board) or lets it go
    // after every update (the story map).
    bool KeepsEditorOnUpdate() const;
    void SetAllowsFirstResponder(bool allows);
    bool AllowsFirstResponder() const { return mAllowsFirstResponder; }
    // The keyboard focus is on the view or inside it.
    bool HasBoardFocus() const;
    void MakeSelfFirstResponder();

    // ---- Item pictures and the live item box ----
    KMItemBox* GetEditor() const { return mEditor; }
    // The live box for the list item (made when another item has it); null when the board has
    // no such item, which leaves the current box as it was.
    KMItemBox* MoveEditor(const KVUUID& id);
    // Takes the live box's picture into the cache.
    void CacheEditor();
    // Takes the picture and drops the live box, keeping the keyboard on the board when it was in
    // the box.
    void ReleaseEditor();
    KMItemBox* GetSubViewFrom(const KVUUID& id) { return MoveEditor(id); }
    // Null when the item is pictured already.
    KMItemBox* AddBeatToView(const KVUUID& id);
    // While the view is hidden an item's new look waits for the next show, which pictures every
    // item afresh; answers whether it waits.
    bool LeavesPictureForShow();
    // Forgets the live box when it shows one of the items; their pictures stay until a full sync.
    void RemoveItems(const std::vector<KVUUID>& ids);
    bool HasCachedImage(const KVUUID& id) const { return mCache.contains(id); }
    std::size_t CachedImageCount() const { return mCache.size(); }
    // The live box of the edited item is shown over its picture; false when nothing is edited.
    bool IsEditorShown() const;

    // ---- Items drawn from their data ----
    // An item without controls (the story map's bars and markers) draws itself from its data at
    // each paint: it never has a box or a picture. The view remembers where it last showed each,
    // so that a change repaints the rectangle the item left and the one it takes, nothing else.
    static bool DrawsFromData(const KVItem& item);
    // Repaints where the item was shown and where it is now; false (nothing done) for an item
    // seen as its picture, or one the board does not hold.
    bool RepaintItemDrawnFromData(const KVUUID& id);
    // Repaints where an item drawn from its data was shown and forgets it; false when the view
    // showed no such item.
    bool ForgetItemDrawnFromData(const KVUUID& id);
    // Where the view last showed the item drawn from its data; empty when it never did.
    KVGenericRect<int> ShownRectOf(const KVUUID& id) const;
    // Whether every item of the board is drawn from its data (the story map).
    bool DrawsAllItemsFromData() const { return StoryMap() != nullptr; }

    // ---- Display, in board units ----
    void SetNeedsDisplayForItem(const KVUUID& id);
    void SetNeedsDisplayInBoardRect(const KVGenericRect<int>& rect);
    // The union of the selected items' rectangles; empty when nothing is selected.
    KVGenericRect<int> SelectionFrame() const;
    double ZoomFactor() const;
    QPoint ToWidget(KVGenericPoint<int> board) const;
    KVGenericPoint<int> ToBoard(const QPointF& widget) const;
    // The part of the board the enclosing scroll area shows (the whole view without one).
    KVGenericRect<int> VisibleBoardRect() const;

    // ---- Keeping in step with the board ----
    // Full: every picture taken afresh; light: the lasso and the selection redrawn. Nothing while
    // the selection is moved.
    void SyncData(bool full);
    // Grows the board's area to hold the visible area; with notify the delegate hears the area.
    void SyncDisplayArea(bool notify);
    // The board's display area and zoom decide the widget's size.
    void ApplyDisplayArea();
    void ZoomChanged();
    void SyncLasso();
    // The board selects the first item and centres it in the visible area.
    void ShowBoardItem(const std::vector<KVUUID>& ids);
    void PrepareUndoForListItem(const KVUUID& id, const std::string& attribute, KVUndoable& undoable);
    // The edited item's text ended editing: the box goes back to being a picture.
    void EditingEnded(const KVUUID& id);
    // Redraws the pictures of the items whose colour follows the theme.
    void ThemeChanged();

    // ---- Scroll origin, in board units ----
    KVGenericPoint<int> ScrollOrigin() const;
    void SetScrollOrigin(KVGenericPoint<int> origin);
    void AdjustOrigin(double dx, double dy);
    // Scrolls the enclosing scroll area so that the board point is at its top left.
    void ScrollPoint(KVGenericPoint<int> origin);
    QScrollArea* EnclosingScrollArea() const;

    // ---- Input ----
    void BoardKeyPress(QKeyEvent& event);
    DragMode GetDragMode() const { return mDragMode; }
    // The part of an item under the pointer and the cursor it shows.
    std::int64_t GetBoundary() const { return mBoundary; }
    // Runs one auto-scroll step as the timer would.
    void AutoScrollStep();
    bool IsAutoScrolling() const;
    // The stacked-items popover.
    bool IsPopupPending() const;
    void ClearPopup();
    void ExpirePopupTimer();
    // The popover while it shows an item's preview; null otherwise.
    QWidget* GetPopover() const;

    // Called when an undo restores a board change: brings the panel of this view forward.
    void SetPanelActivator(std::function<void()> activate) { mActivatePanel = std::move(activate); }
    void ActivatePanel() const {
        if (mActivatePanel) mActivatePanel();
    }

signals:
    // The zoom level changed (the status bar follows it).
    void ZoomLevelChanged();
    // The board's display area was applied to the view.
    void DisplayAreaChanged();
    // The story map's script-location marker took another rectangle.
    void ScriptLocationMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A view shown for the first time, or again, takes the pictures it left while hidden.
    void showEvent(QShowEvent* event) override;

private:
    using ImageCache = std::unordered_map<KVUUID, QImage, boost::hash<boost::uuids::uuid>>;
    using ShownRects = std::unordered_map<KVUUID, KVGenericRect<int>, boost::hash<boost::uuids::uuid>>;
    struct Press {
        KVGenericPoint<int> point;  // board units
        int modifiers = 0;
        KVUUID item;
        std::int64_t boundary = 0;
        KVGenericRect<int> itemRect;
        bool moved = false;
    };

    void DropEditor();
    // A hidden view takes no pictures: a board opened with its script in a panel not shown (the
    // story map of a window that shows the script) costs nothing until the panel shows.
    bool TakesPicturesLater() const { return !isVisible(); }
    // Every item's picture taken afresh (or left for the next show).
    void TakeAllPictures();
    void ContextClick(const QMouseEvent& event, KVGenericPoint<int> point);
    void ShowEditor(bool show);
    void PlaceEditor();
    // The drag in progress follows the pointer (board units).
    void ContinueDrag(KVGenericPoint<int> point);
    void FinishDrag();
    // The story map shown, else null; its markers move by page through the board.
    KVStoryMapDisplayBoard* StoryMap() const;
    void ContinueMapDrag(KVStoryMapDisplayBoard& map, KVGenericPoint<int> point);
    void FinishMapDrag(KVStoryMapDisplayBoard& map, KVGenericPoint<int> point);
    void UpdateLasso(KVGenericPoint<int> point);
    void MoveSelectionPreview(KVGenericPoint<int> point);
    void ResizePreview(KVGenericPoint<int> point);
    KVGenericPoint<int> SnapIfOn(KVGenericPoint<int> point) const;
    void UpdateCursorAt(KVGenericPoint<int> point);
    void UpdateAutoScroll(const QPoint& widgetPoint);
    void StartItemDrag();
    // A drag from this view moves its cards; one from elsewhere brings cards, files or text.
    bool AcceptsDrop(const QMimeData& data, KVGenericPoint<int> at, const QObject* source) const;
    bool AcceptsMove(const QMimeData& data, KVGenericPoint<int> at) const;
    bool AcceptsOutsideDrop(const QMimeData& data, const QObject* source) const;

public:
    // What a drop from another board or program makes at the board point; answers whether the
    // board took it.
    bool DropFromOutside(const QMimeData& data, KVGenericPoint<int> at);

private:
    void ZoomBy(double delta);
    void ShowPopover(const std::shared_ptr<KVItem>& item);

    std::weak_ptr<KVDisplayBoard> mBoard;
    std::shared_ptr<KMDisplayBoardDelegate> mDelegate;
    std::unique_ptr<KMBoardViewNotificationListener> mListener;
    ImageCache mCache;
    // Where each item drawn from its data was last shown, in board units.
    ShownRects mShownRects;
    // Pictures were asked for while the view was hidden: the next show takes them all.
    bool mPicturesPending = false;
    KMItemBox* mEditor = nullptr;  // a child widget
    KMLasso* mLasso = nullptr;
    bool mAllowsFirstResponder = true;
    KVGenericPoint<double> mOrigin{0, 0};
    std::int64_t mBoundary = 0;
    DragMode mDragMode = kNoDrag;
    Press mPress;
    bool mPressed = false;
    // The moved selection's offset or the resized item's rectangle while a drag runs.
    KVGenericPoint<int> mMoveOffset{0, 0};
    KVGenericRect<int> mResizeRect;
    KVGenericRect<int> mLassoRect;
    QPoint mLastPointer;
    QTimer* mAutoScrollTimer = nullptr;
    QTimer* mPopupTimer = nullptr;
    KVUUID mPopupItem;
    QWidget* mPopover = nullptr;  // a child window, made when first shown
    std::function<void()> mActivatePanel;
};
