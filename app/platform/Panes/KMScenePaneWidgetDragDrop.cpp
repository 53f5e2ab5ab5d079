// The drag and drop half of KMScenePaneWidget: the selected scenes dragged out as a scene scrap and
// its picture, the drop place and its bar, the drop as one undo step, and the scroll near an edge.
#include "app/platform/Panes/KMScenePaneWidget.h"

#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "app/platform/Panes/KMSceneDragData.h"
#include "app/platform/Views/KMDragImage.h"
#include "script/Panes/KVScenePane.h"
#include "script/Scenes/KVSceneCopyScrap.h"

namespace {

constexpr double kDragImageOpacity = 0.4;
// The drop bar's thickness, and how near an edge a drag scrolls the view, every 50 ms.
constexpr int kDropBarWidth = 4;
constexpr int kAutoScrollEdge = 16;
constexpr int kAutoScrollInterval = 50;

KMScenePaneWidget::DragRunner& InstalledRunner() {
    static KMScenePaneWidget::DragRunner runner;
    return runner;
}

}  // namespace

void KMScenePaneWidget::SetDragRunner(DragRunner runner) {
    InstalledRunner() = std::move(runner);
}

std::unique_ptr<KMSceneDragData> KMScenePaneWidget::MakeDragData() const {
    KVScript* script = mPane.GetScript();
    if (!script || mPane.IsSecured() || GetSelection().empty()) return nullptr;
    return std::make_unique<KMSceneDragData>(*script, GetSelection());
}

QImage KMScenePaneWidget::MakeDragImage(QPoint* origin) const {
    const int scroll = verticalScrollBar()->value();
    const QRect view = viewport()->rect();
    QRect frame;
    for (const int index : GetSelection()) frame |= GetItemRect(index).translated(0, -scroll) & view;
    if (frame.isEmpty()) return {};
    const qreal ratio = devicePixelRatioF();
    QImage drawn = KMDragImage::BlankCanvas(frame.size(), ratio);
    {
        QPainter painter(&drawn);
        painter.translate(-frame.topLeft());
        for (const int index : GetSelection()) {
            const QRect rect = GetItemRect(index).translated(0, -scroll);
            if (rect.intersects(view)) DrawItem(painter, index, rect);
        }
    }
    if (origin) *origin = frame.topLeft();
    return KMDragImage::Translucent(drawn, kDragImageOpacity);
}

// QDrag's own loop takes the button's release: the drag has ended when it returns. The source
// removes nothing itself: a drop into this script moves the scenes there, as one undo step.
void KMScenePaneWidget::StartDrag() {
    EndEdit();
    std::unique_ptr<KMSceneDragData> data = MakeDragData();
    if (!data) return;
    auto* drag = new QDrag(this);
    QPoint origin;
    const QImage image = MakeDragImage(&origin);
    drag->setMimeData(data.release());
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(mPressPoint - origin);
    }
    const QPointer<KMScenePaneWidget> alive(this);
    const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
    if (const DragRunner& runner = InstalledRunner())
        runner(*drag, actions);
    else
        drag->exec(actions, Qt::MoveAction);
    drag->deleteLater();
    if (!alive) return;
    ClearDropPlace();
    StopAutoScroll();
}

int KMScenePaneWidget::DropIndexAt(const QPoint& contentPoint) const {
    const int count = GetItemCount();
    if (count == 0) return 0;
    // The slot nearest the point: the columns and the rows reach out to the content's edges.
    const int padding = mGrid ? kMargin / 2 : 0;
    const int right = std::max(padding, mLayout.GetContentWidth() - padding - 1);
    const int x = std::clamp(contentPoint.x(), padding, right);
    const int y = std::max(contentPoint.y(), padding);
    const int slot = mLayout.GetSlotAt({x, y});
    if (slot == KVCollectionLayout::kNoIndex || slot >= count) return count;
    // Cards compare the pointer with the middle of the card across, rows with its middle down.
    const QRect rect = GetItemRect(slot);
    const bool pastMiddle = GetColumns() > 1 ? contentPoint.x() >= rect.left() + rect.width() / 2
                                             : contentPoint.y() >= rect.top() + rect.height() / 2;
    return pastMiddle ? slot + 1 : slot;
}

void KMScenePaneWidget::UpdateDropPlace(const QPoint& contentPoint) {
    const int drop = DropIndexAt(contentPoint);
    const bool across = GetColumns() > 1;
    int cell = -1;
    Side side = Side::kNone;
    if (GetItemCount() > 0 && drop < GetItemCount()) {
        cell = drop;
        side = across ? Side::kLeft : Side::kAbove;
        // A drop after the last card of a row shows at that card rather than at the next row's first.
        const int under = IndexAt(contentPoint);
        if (across && drop % GetColumns() == 0 && under >= 0 && under != drop) {
            cell = under;
            side = Side::kRight;
        }
    } else if (GetItemCount() > 0) {
        cell = GetItemCount() - 1;
        side = across ? Side::kRight : Side::kBelow;
    }
    mDropIndex = drop;
    if (cell == mIndicatorIndex && side == mIndicatorSide) return;
    const QRect before = DropBarRect();
    mIndicatorIndex = cell;
    mIndicatorSide = side;
    viewport()->update(before.united(DropBarRect()).adjusted(-1, -1, 1, 1));
}

void KMScenePaneWidget::ClearDropPlace() {
    if (mIndicatorIndex >= 0) viewport()->update(DropBarRect().adjusted(-1, -1, 1, 1));
    mIndicatorIndex = -1;
    mIndicatorSide = Side::kNone;
    mDropIndex = GetCurrent() < 0 ? GetItemCount() : GetCurrent() + 1;
}

// The bar lies in the margin beside a card, or along the edge of an outline row.
QRect KMScenePaneWidget::DropBarRect() const {
    if (mIndicatorIndex < 0 || mIndicatorSide == Side::kNone) return {};
    const QRect rect = GetItemRect(mIndicatorIndex).translated(0, -verticalScrollBar()->value());
    if (rect.isEmpty()) return {};
    const int gap = mGrid ? kMargin / 2 + kDropBarWidth / 2 : 0;
    switch (mIndicatorSide) {
        case Side::kAbove:
            return {rect.left(), rect.top() - gap, rect.width(), kDropBarWidth};
        case Side::kBelow:
            return {rect.left(), rect.bottom() + 1 + gap - kDropBarWidth, rect.width(), kDropBarWidth};
        case Side::kLeft:
            return {rect.left() - gap, rect.top(), kDropBarWidth, rect.height()};
        case Side::kRight:
            return {rect.right() + 1 + gap - kDropBarWidth, rect.top(), kDropBarWidth, rect.height()};
        default:
            return {};
    }
}

Qt::DropAction KMScenePaneWidget::GetDropAction(const QMimeData& data, Qt::DropActions allowed) const {
    if (!mPane.GetScript() || mPane.IsSecured() ||
        !data.hasFormat(QLatin1String(KMSceneDragData::kSceneFormat)))
        return Qt::IgnoreAction;
    const auto* ours = qobject_cast<const KMSceneDragData*>(&data);
    if (ours && ours->ComesFrom(mPane.GetText())) {
        // The script changed during the drag: its indexes may name other scenes now.
        if (!ours->IsUnchangedDragOf(mPane.GetText())) return Qt::IgnoreAction;
        if (allowed.testFlag(Qt::MoveAction)) return Qt::MoveAction;
    }
    if (allowed.testFlag(Qt::CopyAction)) return Qt::CopyAction;
    return allowed.testFlag(Qt::MoveAction) ? Qt::MoveAction : Qt::IgnoreAction;
}

bool KMScenePaneWidget::ReceiveDrop(const QMimeData& data, const QPoint& contentPoint) {
    if (GetDropAction(data, Qt::MoveAction | Qt::CopyAction) == Qt::IgnoreAction) return false;
    // Only scenes dragged from this very script, unchanged since, are moved (their old places
    // deleted); anything else, whatever its indexes say, is copied in.
    const auto* ours = qobject_cast<const KMSceneDragData*>(&data);
    const KVScenePane::DropSource source = ours && ours->IsUnchangedDragOf(mPane.GetText())
                                               ? KVScenePane::DropSource::kThisScript
                                               : KVScenePane::DropSource::kOtherScript;
    std::unique_ptr<KVSceneCopyScrap> scrap =
        KMSceneDragData::ReadScrap(data.data(QLatin1String(KMSceneDragData::kSceneFormat)));
    EndEdit();
    mDropIndex = DropIndexAt(contentPoint);
    // The pane still counts a refused drop; it rebuilds the list and tells the script once.
    KVSceneCopyScrap empty;
    const bool placed = mPane.PasteScenes(scrap ? *scrap : empty, source);
    mIndicatorIndex = -1;
    mIndicatorSide = Side::kNone;
    mDropIndex = GetCurrent() < 0 ? GetItemCount() : GetCurrent() + 1;
    viewport()->update();
    return placed;
}

void KMScenePaneWidget::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    const Qt::DropAction action = data ? GetDropAction(*data, event->possibleActions()) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    StopAutoScroll();
    event->setDropAction(action);
    event->accept();
}

void KMScenePaneWidget::dragMoveEvent(QDragMoveEvent* event) {
    const QMimeData* data = event->mimeData();
    const Qt::DropAction action = data ? GetDropAction(*data, event->possibleActions()) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    UpdateDropPlace(ToContent(at));
    // Near the top or bottom edge the view scrolls on while the drag rests there.
    if (at.y() < kAutoScrollEdge || at.y() >= viewport()->height() - kAutoScrollEdge)
        StartAutoScroll();
    else
        StopAutoScroll();
    event->setDropAction(action);
    event->accept();
}

void KMScenePaneWidget::dragLeaveEvent(QDragLeaveEvent* event) {
    QAbstractScrollArea::dragLeaveEvent(event);
    ClearDropPlace();
    // A drag held above or below the view keeps scrolling it toward the pointer.
    StartAutoScroll();
}

void KMScenePaneWidget::dropEvent(QDropEvent* event) {
    StopAutoScroll();
    const QMimeData* data = event->mimeData();
    const Qt::DropAction action = data ? GetDropAction(*data, event->possibleActions()) : Qt::IgnoreAction;
    if (action == Qt::IgnoreAction || !ReceiveDrop(*data, ToContent(event->position().toPoint()))) {
        ClearDropPlace();
        event->ignore();
        return;
    }
    event->setDropAction(action);
    event->accept();
}

void KMScenePaneWidget::StartAutoScroll() {
    if (!mAutoScroll) {
        mAutoScroll = new QTimer(this);
        mAutoScroll->setInterval(kAutoScrollInterval);
        connect(mAutoScroll, &QTimer::timeout, this, [this] { AutoScrollTick(); });
    }
    if (!mAutoScroll->isActive()) mAutoScroll->start();
}

void KMScenePaneWidget::StopAutoScroll() {
    if (mAutoScroll) mAutoScroll->stop();
}

void KMScenePaneWidget::AutoScrollTick() {
    // The drag has ended once no button is held.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return StopAutoScroll();
    const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
    if (at.x() < 0 || at.x() > viewport()->width()) return;
    QScrollBar* bar = verticalScrollBar();
    if (at.y() < kAutoScrollEdge)
        bar->setValue(bar->value() - bar->singleStep());
    else if (at.y() >= viewport()->height() - kAutoScrollEdge)
        bar->setValue(bar->value() + bar->singleStep());
}
