/*
 * Takes over a decoded picture's pixels only when both sides are positive and the count matches;
 * otherwise every member keeps its empty default.
 */
#include "Common/Graphics/KVBitmap.h"

#include <utility>

KVBitmap::KVBitmap(int width, int height, std::vector<std::uint32_t> pixels,
                   const KVGenericDimension<int>& pointSize) {
    if (width <= 0 || height <= 0) return;
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return;
    mWidth = width;
    mHeight = height;
    mPixels = std::move(pixels);
    mPointSize = pointSize;
}
