/*
 * Turns a PDF page into a grey image with an outside program and measures images pixel by pixel. A
 * rendering usually goes on to InkIn, which finds the box around its dark pixels, or to
 * DifferenceOf, which counts where two images disagree.
 */
#include "tests/support/KVPdfPicture.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace kvtest {

QImage RenderPdfPage(const std::string& path, const std::string& stem, int page, int dotsPerInch) {
    const QString number = QString::number(page);
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dotsPerInch), QStringLiteral("-gray"),
                   QStringLiteral("-singlefile"), QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                   QString::fromStdString(path), QString::fromStdString(stem)});
    // A program that cannot be started, one still running after 30 seconds, a crash and a non-zero
    // exit code all end in the null image.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QImage();
    // With -singlefile the page number is left out of the file name, so the name is just the stem
    // and the ending.
    return QImage(QString::fromStdString(stem + ".pgm"));
}

InkExtent InkIn(const QImage& image, const QRect& area) {
    InkExtent ink;
    // Clipping keeps the pixel reads inside the image; an area wholly outside leaves an empty
    // rectangle, the loops do not run and any stays false.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128) continue;
            // The first dark pixel sets the whole box, since left and top start at 0 and the
            // minimum would stay there. A single pixel at (3, 5) gives left 3, top 5, right 4,
            // bottom 6.
            if (!ink.any) ink = {true, x, y, x + 1, y + 1};
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    return ink;
}

PixelDifference DifferenceOf(const QImage& a, const QImage& b) {
    PixelDifference difference;
    // Counted from the first image, also when the sizes differ; two null images give 0 here and no
    // difference.
    difference.pixels = static_cast<long long>(a.width()) * a.height();
    if (a.size() != b.size()) {
        difference.largest = 255;
        difference.differing = difference.far = difference.pixels;
        return difference;
    }
    const QImage greyA = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage greyB = b.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < greyA.height(); ++y) {
        const uchar* lineA = greyA.constScanLine(y);
        const uchar* lineB = greyB.constScanLine(y);
        for (int x = 0; x < greyA.width(); ++x) {
            const int delta = std::abs(int{lineA[x]} - int{lineB[x]});
            if (delta == 0) continue;
            ++difference.differing;
            if (delta > 64) ++difference.far;
            difference.largest = std::max(difference.largest, delta);
        }
    }
    return difference;
}

}  // namespace kvtest
