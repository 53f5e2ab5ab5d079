/*
 * Turns the bytes of a picture file into a KVBitmap in one pass: Qt reads and orients the image,
 * the result becomes premultiplied 32-bit pixels packed row after row, and the stored resolution
 * gives the size in points. Empty bytes or a failed read or conversion give null.
 */
#include "platform/Graphics/KMBitmapDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Common/Graphics/KVBitmap.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMetersPerInch = 0.0254;

// Pixels to points at the picture's resolution (dots per metre); a pixel a point without one.
int ToPoints(int pixels, int dotsPerMeter) {
    if (dotsPerMeter <= 0) return pixels;
    const double dotsPerInch = dotsPerMeter * kMetersPerInch;
    // 600 pixels at 11811 dots per metre (about 300 per inch) give 144 points. The lower bound
    // keeps a tiny picture from rounding to zero: one pixel there is 0.24 points.
    return std::max(1, static_cast<int>(std::lround(pixels * kPointsPerInch / dotsPerInch)));
}

}  // namespace

std::shared_ptr<const KVBitmap> KMBitmapDecoder::Decode(std::span<const std::uint8_t> bytes) const {
    if (bytes.empty()) return nullptr;
    // Wraps the caller's bytes without copying, so they must stay valid until the read is done.
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly)) return nullptr;
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return nullptr;
    // The row copy below relies on this format's four bytes per pixel.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return nullptr;

    const int width = image.width();
    const int height = image.height();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * width, image.constScanLine(row),
                    static_cast<std::size_t>(width) * sizeof(std::uint32_t));
    }
    const KVGenericDimension<int> points{ToPoints(width, image.dotsPerMeterX()),
                                         ToPoints(height, image.dotsPerMeterY())};
    return std::make_shared<const KVBitmap>(width, height, std::move(pixels), points);
}
