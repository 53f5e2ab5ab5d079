#include "tests/support/KVPdfPicture.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace kvtest {

QImage RenderPdfPage(const std::string& path, const std::string& stem, int page, int dotsPerInch) {
    const QString number = QString::number(page);
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-gray"),
                   QStringLiteral("-singlefile"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                   QString::fromStdString(path), QString::fromStdString(stem)});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QImage();
    return QImage(QString::fromStdString(stem + ".pgm"));
}

InkExtent InkIn(const QImage& image, const QRect& area) {
    InkExtent ink;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128) continue;
            if (!ink.any) ink = {true, x, y, x + 1, y + 1};
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    return ink;
}

}  // namespace kvtest
