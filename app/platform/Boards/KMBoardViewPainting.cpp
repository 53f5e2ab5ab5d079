// The painting half of KMBoardView: the board, then every item over it in stacking order, each
// as its picture or drawn from its data, with the board's marks and the item's frame on top.
#include "app/platform/Boards/KMBoardView.h"

#include <QPaintEvent>
#include <QPainter>

#include "Common/Graphics/KVGraphics.h"
#include "app/platform/Boards/KMItemBox.h"
#include "app/platform/Boards/detail/KMBoardViewDetail.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Lists/KVItem.h"

namespace {

using KMBoardViewDetail::DrawingSuppression;
using KMBoardViewDetail::Intersects;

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

}  // namespace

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
