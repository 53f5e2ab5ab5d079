// The stacked-items popover of KMBoardView: the preview of the item the pointer rests on, shown
// after the popover's tick beside the item and wholly on the view's screen.
#include "app/platform/Boards/KMBoardView.h"

#include <QCursor>
#include <QPainter>
#include <QTimer>

#include "Common/Graphics/KVGraphics.h"
#include "Common/UI/KVWindowPlacement.h"
#include "app/platform/Boards/detail/KMBoardViewDetail.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/UI/KMDialogPlacement.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"

namespace {

using KMBoardViewDetail::DrawingSuppression;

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

}  // namespace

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
