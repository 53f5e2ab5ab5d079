#include "app/platform/Panes/KMScenePaneWidget.h"

#include <QScrollBar>

#include <algorithm>
#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "script/Panes/KVOutlineRow.h"
#include "script/Panes/KVSceneItemImp.h"
#include "script/Panes/KVScenePane.h"

namespace {

// A card is as high as three fifths of its width, as a 3 by 5 inch card.
constexpr int kCardHeightNumerator = 3;
constexpr int kCardHeightDenominator = 5;
constexpr int kMinCardHeight = 72;

}  // namespace

KMScenePaneWidget::KMScenePaneWidget(KVScenePane& pane, bool grid, QWidget* parent)
    : QAbstractScrollArea(parent), mPane(pane), mGrid(grid) {
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    // The paint event covers every pixel it is asked for: nothing is erased or painted under it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    mSelection.SetAllowsMultipleSelection(true);
}

// ---- Layout -------------------------------------------------------------------------------

namespace {

QRect ToQRect(const KVGenericRect<int>& rect) {
    return rect.IsEmpty() ? QRect() : QRect(rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

void KMScenePaneWidget::SetColumns(int columns) {
    mColumns = std::max(1, columns);
    UpdateGridLayout();
    UpdateScrollRange();
    viewport()->update();
}

void KMScenePaneWidget::RedrawItems() {
    MarkPicturesStale();
    viewport()->update();
}

void KMScenePaneWidget::MarkPicturesStale() {
    for (auto& [index, kept] : mPictures) kept.stale = true;
}

void KMScenePaneWidget::Relayout() {
    MarkPicturesStale();
    const int count = std::max(0, mPane.GetSceneCount());
    mLayout.SetViewWidth(viewport()->width());
    if (mGrid) {
        mLayout.SetCellCount(count);
        UpdateGridLayout();
    } else {
        std::vector<int> heights;
        heights.reserve(static_cast<std::size_t>(count));
        KVGraphics graphics = mPane.CreateGraphics();
        const int width = std::max(1, viewport()->width());
        for (int index = 0; index < count; ++index) {
            std::unique_ptr<KVSceneItemImp> item =
                mPane.CreateItemForDrawing(graphics, index, {width, 0}, false);
            auto* row = dynamic_cast<KVOutlineRow*>(item.get());
            heights.push_back(std::max(1, row ? row->GetRowHeight() : item ? item->GetBounds().height : 1));
        }
        mLayout.SetRowHeights(heights);
    }
    mSelection.SetCellCount(count);
    UpdateScrollRange();
    viewport()->update();
}

QSize KMScenePaneWidget::CardSize() const {
    const int columns = std::max(1, mColumns);
    const int width = std::max(kMinCardWidth, (viewport()->width() - kMargin * (columns + 1)) / columns);
    return {width, std::max(kMinCardHeight, width * kCardHeightNumerator / kCardHeightDenominator)};
}

// Each card's cell holds the card and half the margin on each side of it, and the grid half a
// margin more all round, so the cards stand a whole margin apart and from the edges.
void KMScenePaneWidget::UpdateGridLayout() {
    mLayout.SetViewWidth(viewport()->width());
    if (!mGrid) return;
    const QSize card = CardSize();
    mLayout.SetCellSize(card.width() + kMargin, card.height() + kMargin);
    mLayout.SetDesiredColumns(std::max(1, mColumns));
    mLayout.SetPadding(kMargin / 2);
    mLayout.SetItemInset(kMargin / 2);
}

QRect KMScenePaneWidget::GetItemRect(int index) const {
    return ToQRect(mLayout.GetItemRect(index));
}

int KMScenePaneWidget::IndexAt(const QPoint& point) const {
    return mLayout.GetItemAt({point.x(), point.y()});
}

void KMScenePaneWidget::UpdateScrollRange() {
    const int page = viewport()->height();
    verticalScrollBar()->setPageStep(std::max(1, page));
    verticalScrollBar()->setSingleStep(mGrid ? CardSize().height() / 4 : 16);
    verticalScrollBar()->setRange(0, std::max(0, mLayout.GetContentHeight() - page));
}

std::pair<int, int> KMScenePaneWidget::GetVisibleRange() const {
    const KVCollectionLayout::Range range =
        mLayout.GetVisibleRange(verticalScrollBar()->value(), viewport()->height());
    if (range.count == 0) return {0, -1};
    return {range.first, range.Last()};
}

int KMScenePaneWidget::GetFirstVisible() const {
    const auto [first, last] = GetVisibleRange();
    return last < first ? -1 : first;
}

void KMScenePaneWidget::ScrollToScene(int index) {
    const QRect rect = GetItemRect(index);
    if (rect.isEmpty()) return;
    QScrollBar* bar = verticalScrollBar();
    const int margin = mGrid ? kMargin : 0;
    if (rect.top() - margin < bar->value())
        bar->setValue(rect.top() - margin);
    else if (rect.bottom() + 1 + margin > bar->value() + viewport()->height())
        bar->setValue(rect.bottom() + 1 + margin - viewport()->height());
}

void KMScenePaneWidget::ScrollSceneToTop(int index) {
    const QRect rect = GetItemRect(index);
    if (!rect.isEmpty()) verticalScrollBar()->setValue(rect.top() - (mGrid ? kMargin : 0));
}

// ---- Selection ----------------------------------------------------------------------------

void KMScenePaneWidget::SelectionMayHaveChanged(const std::vector<int>& before) {
    viewport()->update();
    // The window's placards and the navigator follow the cards' selection.
    if (GetSelection() != before) mPane.PostSelectedSceneChanged();
}

void KMScenePaneWidget::SelectOnly(int index) {
    const std::vector<int> before = GetSelection();
    // An index out of range leaves nothing selected.
    if (index >= 0 && index < GetItemCount())
        mSelection.Select(index, KVCollectionSelection::Mode::kReplace);
    else
        mSelection.DeselectAll();
    SelectionMayHaveChanged(before);
}

void KMScenePaneWidget::AddToSelection(int index) {
    const std::vector<int> before = GetSelection();
    mSelection.Select(index, KVCollectionSelection::Mode::kAdd);
    SelectionMayHaveChanged(before);
}

void KMScenePaneWidget::SelectRange(int first, int last) {
    const std::vector<int> before = GetSelection();
    mSelection.SelectRun(first, last, KVCollectionSelection::Mode::kReplace);
    SelectionMayHaveChanged(before);
}

void KMScenePaneWidget::ClearSelection() {
    const std::vector<int> before = GetSelection();
    mSelection.DeselectAll();
    SelectionMayHaveChanged(before);
}

void KMScenePaneWidget::ScriptChanged() {
    // An edit whose scene is gone ends without a commit.
    if (IsEditing() && mEditIndex >= mPane.GetSceneCount()) {
        mEditField = Field::kNone;
        if (QWidget* editor = GetEditor()) editor->deleteLater();
        mLineEditor.clear();
        mTextEditor.clear();
    }
    Relayout();
    // The selection survives by position: each index past the new last scene becomes the last
    // scene, in the old order, and none is left when no scene is.
    const std::vector<int> before = GetSelection();
    mSelection.ClampTo(GetItemCount());
    mDropIndex = std::clamp(mDropIndex, 0, GetItemCount());
    SelectionMayHaveChanged(before);
}

void KMScenePaneWidget::Move(KVCollectionSelection::Move move, bool extend) {
    using Scroll = KVCollectionSelection::Scroll;
    const std::vector<int> before = GetSelection();
    const KVCollectionSelection::MoveResult result = mSelection.MoveBy(
        move, extend ? KVCollectionSelection::Extent::kModifySelection : KVCollectionSelection::Extent::kMove,
        GetColumns());
    if (result.scroll == Scroll::kToCell) ScrollToScene(result.cell);
    SelectionMayHaveChanged(before);
}

QPoint KMScenePaneWidget::ToContent(const QPoint& viewportPoint) const {
    return viewportPoint + QPoint(0, verticalScrollBar()->value());
}

void KMScenePaneWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (mGrid) {
        // The cards take the new width: only their size changes, not what they show.
        UpdateGridLayout();
        UpdateScrollRange();
    } else {
        Relayout();
    }
}
