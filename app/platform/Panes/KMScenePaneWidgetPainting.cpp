// The painting half of KMScenePaneWidget: the items in view, each from its kept picture while what
// it shows is unchanged, over the pane's background.
#include "Common/Graphics/KVGraphics.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>

#include <cmath>
#include <memory>

#include "app/platform/Panes/KMScenePaneWidget.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "script/Panes/KVSceneItemImp.h"
#include "script/Panes/KVScenePane.h"
#include "script/Text/KVSPTextParts.h"

namespace {

constexpr KVColor kGridBackground{0xE0E0, 0xE0E0, 0xE0E0};

}  // namespace

void KMScenePaneWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int scroll = verticalScrollBar()->value();
    const auto [first, last] = GetVisibleRange();
    // Only the items the repainted area meets are drawn, each from its kept picture when nothing
    // it shows has changed; the pictures are opaque, so the background fills only what lies
    // between them (under them too at a fractional pixel ratio, where a picture's device pixels
    // may fall short of its rectangle's).
    const bool wholeRatio = devicePixelRatioF() == std::floor(devicePixelRatioF());
    QRegion background(event->rect());
    for (int index = first; index <= last; ++index) {
        const QRect rect = GetItemRect(index).translated(0, -scroll);
        if (!rect.intersects(event->rect())) continue;
        if (wholeRatio) background -= rect;
    }
    for (const QRect& gap : background) painter.fillRect(gap, BackgroundColor());
    for (int index = first; index <= last; ++index) {
        const QRect rect = GetItemRect(index).translated(0, -scroll);
        if (rect.intersects(event->rect())) painter.drawPixmap(rect.topLeft(), PictureOf(index, rect));
    }
    // Pictures of items long out of view go, but for the current scene's.
    if (mPictures.size() > 2 * static_cast<std::size_t>(last - first + 1) + 16) {
        std::vector<int> kept;
        kept.reserve(mPictures.size());
        for (const auto& entry : mPictures) kept.push_back(entry.first);
        for (const int index :
             KVCollectionLayout::CellsToRecycle(kept, {first, last - first + 1}, GetCurrent()))
            mPictures.erase(index);
    }
    if (const QRect bar = DropBarRect(); !bar.isEmpty()) painter.fillRect(bar, Qt::red);
}

QColor KMScenePaneWidget::BackgroundColor() const {
    const KVColor background = mGrid ? kGridBackground : KVColor::White;
    return QColor::fromRgba64(static_cast<quint16>(background.GetRed()),
                              static_cast<quint16>(background.GetGreen()),
                              static_cast<quint16>(background.GetBlue()));
}

const QPixmap& KMScenePaneWidget::PictureOf(int index, const QRect& rect) {
    const KVSPText* text = mPane.GetText();
    const std::uint64_t generation = text ? KVSPTextParts::Of(*text).GetEditGeneration() : 0;
    const bool selected = mSelection.IsSelected(index);
    const int state = (selected ? 1 : 0) | (index == GetCurrent() ? 2 : 0) | (hasFocus() ? 4 : 0) |
                      (index == mEditIndex ? 8 : 0);
    const qreal ratio = devicePixelRatioF();
    ItemPicture& kept = mPictures[index];
    const bool sameFrame =
        !kept.picture.isNull() && kept.state == state && kept.size == rect.size() && kept.ratio == ratio;
    if (sameFrame && kept.generation == generation && !kept.stale) return kept.picture;
    // The text changed somewhere, or the items were asked to draw again: the picture stays when what
    // it shows is still what the item would draw (an edit of one scene draws that scene's card alone).
    std::string content;
    {
        KVGraphics measuring = mPane.CreateGraphics();
        if (std::unique_ptr<KVSceneItemImp> item =
                mPane.CreateItemForDrawing(measuring, index, {rect.width(), rect.height()}, false))
            content = item->GetDrawnContent();
    }
    kept.generation = generation;
    kept.stale = false;
    if (sameFrame && content == kept.content) return kept.picture;
    kept.content = std::move(content);
    ++mDrawnItems;
    kept.picture = QPixmap(rect.size() * ratio);
    kept.picture.setDevicePixelRatio(ratio);
    // Every item covers its whole rectangle with opaque colour before anything else: an opaque
    // picture draws the same and is copied to the view rather than blended.
    kept.picture.fill(BackgroundColor());
    {
        QPainter painter(&kept.picture);
        DrawItem(painter, index, QRect(QPoint(0, 0), rect.size()));
    }
    kept.generation = generation;
    kept.state = state;
    kept.size = rect.size();
    kept.ratio = ratio;
    return kept.picture;
}

void KMScenePaneWidget::DrawItem(QPainter& painter, int index, const QRect& rect) const {
    painter.save();
    painter.translate(rect.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), rect.size()));
    KVGraphics graphics(KMGraphicsFactory::CreateGraphicsImp(painter, {0, 0, rect.width(), rect.height()}));
    if (std::unique_ptr<KVSceneItemImp> item =
            mPane.CreateItemForDrawing(graphics, index, {rect.width(), rect.height()}, false))
        item->Draw();
    painter.restore();
}
