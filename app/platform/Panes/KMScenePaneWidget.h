#pragma once
// KMScenePaneWidget: the scrolling view that shows a scene pane's index cards or outline rows.

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "panes/Collection/KVCollectionLayout.h"
#include "panes/Collection/KVCollectionSelection.h"

class QDrag;
class QKeyEvent;
class QLineEdit;
class QMimeData;
class QTextEdit;
class QTimer;
class KMSceneDragData;
class KVScenePane;

// Lays the pane's scenes out as a grid of cards (so many to a row) or as a list of rows of their
// own heights, draws the visible ones through the pane's items and keeps the selection: an ordered
// list of scene indexes whose last entry is the current scene and whose first the anchor a
// Shift-click or a Shift-arrow extends from. The geometry and the selection's rules are the
// collection models' (KVCollectionLayout, KVCollectionSelection); the widget feeds them the pane's
// counts and sizes and its events. Click selects one scene, Ctrl-click adds or removes one,
// Shift-click selects the run from the anchor, Shift-Ctrl-click one alone; the arrow keys move the
// current scene (by a row of cards up and down), as far as there is one; Delete or
// Backspace without modifiers clears the selected scenes through the pane's command; every change
// of the selection posts the pane's "selected scene changed". Dragging
// the selected scenes (beyond 4 pixels) drags them as a scene scrap and as plain text; a drop of
// scenes goes before the scene under the pointer, shown by a red bar: scenes of this same script
// move there, scenes of another script, or data another program wrote, are copied in, as one undo
// step each. Holds no scene data: the layout is read afresh from the pane on Relayout. Main thread
// only.
class KMScenePaneWidget : public QAbstractScrollArea {
public:
    static constexpr int kMargin = 10;
    static constexpr int kMinCardWidth = 120;
    // Posted with the pane as sender when the widget takes the focus.
    static constexpr const char* kPaneActivated = KVNotificationNames::kPaneActivated;

    // The pane (borrowed, outlives the widget's use of it) lays out as cards when `grid`, else as rows.
    KMScenePaneWidget(KVScenePane& pane, bool grid, QWidget* parent = nullptr);

    // ---- Layout ----
    void SetColumns(int columns);
    int GetColumns() const { return mGrid ? mColumns : 1; }
    // The geometry the widget lays its items out by, in content coordinates.
    const KVCollectionLayout& GetLayout() const { return mLayout; }
    // Reads the scene count and the rows' heights from the pane again, then repaints.
    void Relayout();
    // Every item is checked with the next paint: its picture is drawn again when what it shows changed.
    void RedrawItems();
    int GetItemCount() const { return mLayout.GetCellCount(); }
    // How many item pictures were drawn (not taken from the kept ones) since the widget was made.
    int GetDrawnItemCount() const { return mDrawnItems; }
    // The scene's rectangle in content coordinates (unscrolled); empty out of range.
    QRect GetItemRect(int index) const;
    // The scene under a point in content coordinates; -1 for none.
    int IndexAt(const QPoint& point) const;
    // The first scene whose rectangle shows at the top of the viewport; -1 without scenes.
    int GetFirstVisible() const;
    // The scenes (first, last) any of whose rectangle shows; {0, -1} for none.
    std::pair<int, int> GetVisibleRange() const;
    void ScrollToScene(int index);
    void ScrollSceneToTop(int index);

    // ---- Selection ----
    const std::vector<int>& GetSelection() const { return mSelection.GetList(); }
    int GetCurrent() const { return mSelection.GetCurrent(); }
    void SelectOnly(int index);
    void AddToSelection(int index);
    void SelectRange(int first, int last);
    void ClearSelection();
    // Lays out again after the script changed; a selected index past the new last scene selects
    // the last scene instead.
    void ScriptChanged();
    // The scene a drop would go before: here the one after the selection's last, for keyboard use.
    int GetDropIndex() const { return mDropIndex; }
    void SetDropIndex(int index) { mDropIndex = index; }

    // ---- Dragging ----
    // The pointer must move further than this, across or down, before a press becomes a drag.
    static constexpr int kDragDistance = 4;
    // Runs a drag instead of QDrag::exec (tests deliver it themselves); empty to restore.
    using DragRunner = std::function<Qt::DropAction(QDrag& drag, Qt::DropActions actions)>;
    static void SetDragRunner(DragRunner runner);
    // The data of the selected scenes (in selection order) for a drag; null when nothing may be
    // dragged (no script, a secured script or no selection).
    std::unique_ptr<KMSceneDragData> MakeDragData() const;
    // One picture of the selected scenes in view, as they are drawn, at 0.4 opacity; origin is set
    // to its top left in viewport coordinates. Null when none is in view.
    QImage MakeDragImage(QPoint* origin) const;

    // Where a bar shows the place of a drop: above, below, left or right of a scene's item.
    enum class Side { kNone = 0, kAbove = 1, kBelow = 2, kLeft = 3, kRight = 4 };
    // The scene index a drop at the point (content coordinates) goes before; the scene count for
    // after the last. Cards compare the pointer with the middle of the card across, rows with the
    // middle of the row down.
    int DropIndexAt(const QPoint& contentPoint) const;
    // Moves the drop place and its bar to the point, as a drag over the view does.
    void UpdateDropPlace(const QPoint& contentPoint);
    void ClearDropPlace();
    int GetDropIndicatorIndex() const { return mIndicatorIndex; }
    Side GetDropIndicatorSide() const { return mIndicatorSide; }
    // Whether the view takes a drop of the data: scene scraps only, into a script that is not
    // secured; and the action: a move for scenes dragged from this script unchanged, else a copy.
    Qt::DropAction GetDropAction(const QMimeData& data, Qt::DropActions allowed) const;
    // Places the dropped scenes before the drop index as one undo step; false when refused
    // (damaged data, indexes that no longer fit, a drop that would not move anything).
    bool ReceiveDrop(const QMimeData& data, const QPoint& contentPoint);

    // ---- In-place editing ----
    // The fields a scene's heading, a card's summary and an outline row's title are edited in.
    enum class Field { kNone, kHeading, kSummary, kTitle };
    // Ends an open edit, then selects the scene alone and opens the field over its place: a line
    // for a heading (typed in capitals) or a title, a text box for a summary. False for a field the
    // pane does not show, an index out of range or a secured script.
    bool BeginEdit(int index, Field field);
    // Commits the open edit (one undo step when the text changed) and closes the field.
    void EndEdit();
    bool IsEditing() const { return mEditField != Field::kNone; }
    Field GetEditField() const { return mEditField; }
    int GetEditIndex() const { return mEditIndex; }
    // The open field's widget; null when none is open.
    QWidget* GetEditor() const;
    // Tab and Shift-Tab: commits and opens the next or previous field (the same scene's other
    // field, or the neighbouring scene's), as far as there is one.
    void EditNextField(bool forward);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // An open field moves with the scene it edits.
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize CardSize() const;
    // The grid's cells for the viewport's width and the column count.
    void UpdateGridLayout();
    void UpdateScrollRange();
    void Move(KVCollectionSelection::Move move, bool extend);
    // Repaints, and tells of the selection when it is no longer the one before.
    void SelectionMayHaveChanged(const std::vector<int>& before);
    bool RunUndoKey(const QKeyEvent& event);
    bool RunEditKey(const QKeyEvent& event);
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The field's rectangle in viewport coordinates; empty when the scene's item has none.
    QRect FieldRect(int index, Field field);
    Field FieldAt(int index, const QPoint& contentPoint);
    bool ShowsField(Field field) const;
    QPoint ToContent(const QPoint& viewportPoint) const;
    // Draws the scene's item into the rectangle (viewport coordinates) of the painter's device.
    void DrawItem(QPainter& painter, int index, const QRect& rect) const;
    void StartDrag();
    QRect DropBarRect() const;
    void StartAutoScroll();
    void StopAutoScroll();
    void AutoScrollTick();

    KVScenePane& mPane;
    bool mGrid;
    int mColumns = 2;
    KVCollectionLayout mLayout;
    KVCollectionSelection mSelection;
    int mDropIndex = 0;
    Field mEditField = Field::kNone;
    int mEditIndex = -1;
    QPointer<QLineEdit> mLineEditor;
    QPointer<QTextEdit> mTextEditor;
    bool mEnding = false;
    // The press that may become a drag, and what its release does when it does not.
    bool mPressed = false;
    QPoint mPressPoint;
    int mPressIndex = -1;
    unsigned mPressModifiers = KVCollectionSelection::kNoModifiers;
    bool mReduceOnRelease = false;
    Field mEditOnRelease = Field::kNone;
    // The bar of the drop place.
    int mIndicatorIndex = -1;
    Side mIndicatorSide = Side::kNone;
    QTimer* mAutoScroll = nullptr;
    // The picture of each item in view, as last drawn, with what it was drawn from: the text's
    // edit generation, the item's drawn content, the selection and focus state, the size and the
    // pixel ratio. While the generation stays, the picture is shown as it is; after an edit (or a
    // request to redraw: stale) the item's content is compared, and the picture drawn again only
    // when that, the state, the size or the ratio changed.
    struct ItemPicture {
        QPixmap picture;
        std::string content;
        bool stale = false;
        std::uint64_t generation = 0;
        int state = 0;
        QSize size;
        qreal ratio = 0;
    };
    const QPixmap& PictureOf(int index, const QRect& rect);
    void MarkPicturesStale();
    QColor BackgroundColor() const;
    std::unordered_map<int, ItemPicture> mPictures;
    int mDrawnItems = 0;
};
