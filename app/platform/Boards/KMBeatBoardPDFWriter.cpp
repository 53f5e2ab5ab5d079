#include "app/platform/Boards/KMBeatBoardPDFWriter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegion>

#include <algorithm>
#include <memory>

#include "Common/Files/KVFileSpec.h"
#include "app/platform/Boards/KMBoardView.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Print/KVBBToPDFExportObject.h"

namespace {

constexpr int kEmptyWidth = 240;
constexpr int kEmptyHeight = 100;

}  // namespace

bool KMBeatBoardPDFWriter::Write(KVDisplayBoard& board, const KVFileSpec& target) {
    KVGenericRect<int> cards = board.GetItemsBounds();
    if (cards.width <= 0 || cards.height <= 0) cards = {0, 0, kEmptyWidth, kEmptyHeight};
    const QRect area(cards.x - kMargin, cards.y - kMargin, cards.width + 2 * kMargin,
                     cards.height + 2 * kMargin);

    // A view of its own draws the board as the panel's view does, at the board's zoom.
    // It is shown off the screen: a hidden view leaves its cards' pictures until it shows.
    KMBoardView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.SetAllowsFirstResponder(false);
    view.show();
    view.SetBoard(board.weak_from_this());
    view.SyncData(true);
    const double zoom = view.ZoomFactor() > 0 ? view.ZoomFactor() : 1.0;
    const QPoint origin = view.ToWidget({std::max(0, area.x()), std::max(0, area.y())});
    const QSize size(static_cast<int>(area.width() * zoom + 0.5),
                     static_cast<int>(area.height() * zoom + 0.5));
    view.resize(std::max(view.width(), origin.x() + size.width()),
                std::max(view.height(), origin.y() + size.height()));

    const QString path = QString::fromStdString(target.GetPath());
    bool written = false;
    {
        QPdfWriter writer(path);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        if (!writer.setPageSize(QPageSize(QSizeF(area.width(), area.height()), QPageSize::Point, QString(),
                                          QPageSize::ExactMatch)))
            return false;
        QPainter painter;
        if (!painter.begin(&writer)) return false;
        painter.scale(1.0 / zoom, 1.0 / zoom);
        view.render(&painter, QPoint(), QRegion(QRect(origin, size)), QWidget::DrawChildren);
        written = painter.end();
    }
    if (!written) QFile::remove(path);
    return written;
}

void KMBeatBoardPDFWriter::Install() {
    KVBBToPDFExportObject::SetBoardWriter(&KMBeatBoardPDFWriter::Write);
}
