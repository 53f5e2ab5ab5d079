/*
 * Makes bitmap contexts that start out filled with a colour, and copies a rectangle of a context's
 * pixels into an engine pixel map. The copy goes row by row, either as four bytes a pixel or as
 * grey, from the QImage the context owns. Both functions answer null when they cannot work with
 * their input.
 */
#include "engine/port/detail/TEPortCapture.h"

#include "engine/draw/TEPortRecord.h"
#include "engine/embed/TEPixelMap.h"
#include "engine/port/TEPort.h"
#include "engine/port/detail/TEPortGraphics.h"
#include "engine/port/detail/TEPortPainter.h"

#include <QColor>
#include <QImage>

#include <cstring>

namespace TextEngine {
namespace {

constexpr std::int64_t kColourDepth = 32;
constexpr std::int64_t kGreyDepth = 8;
constexpr std::int64_t kNoFill = 0;
constexpr std::int64_t kNoValue = 0;

// The pixels from left for width of one row of a 32-bit map: alpha, red, green, blue.
void CopyColourRow(const QImage& image, int y, int left, int width, std::uint8_t* row) {
    // The cast relies on 32-bit pixels, the format NewBitmapContext makes. Components are copied
    // as stored, still premultiplied: a half-transparent red held as 0x80800000 gives the bytes 80
    // 80 00 00.
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + left;
    for (int x = 0; x < width; ++x, row += 4) {
        row[0] = static_cast<std::uint8_t>(qAlpha(pixels[x]));
        row[1] = static_cast<std::uint8_t>(qRed(pixels[x]));
        row[2] = static_cast<std::uint8_t>(qGreen(pixels[x]));
        row[3] = static_cast<std::uint8_t>(qBlue(pixels[x]));
    }
}

}  // namespace

// The fill is opaque, since a Color converts with alpha 1. The caller owns the context and
// releases it with ReleaseBitmapContext.
PortGraphics* NewFilledBitmapContext(const Rect& rect, const Color& color) {
    PortGraphics* context = NewBitmapContext(rect);
    if (context) context->bitmap->fill(ToQColor(color));
    return context;
}

MemoryRef PixelMapOfBitmap(const PortGraphics& context, const PortRecord& state, const Rect& bounds,
                           std::int64_t bitsPerPixel, MemoryGlobals* memory) {
    if (!context.bitmap || (bitsPerPixel != kColourDepth && bitsPerPixel != kGreyDepth)) return nullptr;
    const QImage& bitmap = *context.bitmap;
    // Right and bottom are exclusive: on a bitmap 10 wide, right may be 10 but not 11. Bounds that
    // stick out are refused, not trimmed, because the row copies below do no checking of their
    // own.
    if (bounds.left < 0 || bounds.top < 0 || bounds.right > bitmap.width() ||
        bounds.bottom > bitmap.height() || bounds.right <= bounds.left || bounds.bottom <= bounds.top)
        return nullptr;
    const int left = static_cast<int>(bounds.left);
    const int width = static_cast<int>(bounds.right - bounds.left);
    // The whole bitmap is converted, not just the bounds, so the same y and left index both
    // images.
    const QImage grey =
        bitsPerPixel == kGreyDepth ? bitmap.convertToFormat(QImage::Format_Grayscale8) : QImage();
    const std::int64_t rowBytes = PixelMapRowBytes(bitsPerPixel, width);
    MemoryRef map = NewMemory(memory, 1, 0, 0, ClearMode::kKeep);
    std::uint8_t* pixels = NewPixelMap(state, bounds, bitsPerPixel, false, kNoValue, kNoFill, map);
    // The target moves on by the map's row size, not by the width, so padding at a row's end is
    // skipped.
    for (int y = static_cast<int>(bounds.top); y < bounds.bottom; ++y, pixels += rowBytes) {
        if (bitsPerPixel == kGreyDepth)
            std::memcpy(pixels, grey.constScanLine(y) + left, static_cast<std::size_t>(width));
        else
            CopyColourRow(bitmap, y, left, width, pixels);
    }
    // Unlocked only after the last row, as the pixel pointer is used until then.
    UnlockMemory(map);
    return map;
}

}  // namespace TextEngine
