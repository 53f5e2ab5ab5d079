#pragma once
// KVBitmap: a decoded picture that drawing code can show.

#include <cstdint>
#include <vector>

#include "Common/Graphics/KVGeometry.h"

// The pixels of a picture, row by row from the top, each a 32-bit premultiplied ARGB value
// (alpha in the high byte), with no padding between rows; and the size the picture has on a page,
// in points, which its resolution gives (a picture without one shows a pixel per point).
// Immutable once made, so one bitmap is shared by every thread and view that shows it.
class KVBitmap {
public:
    // `pixels` holds width × height values; a size that does not match gives an empty bitmap.
    KVBitmap(int width, int height, std::vector<std::uint32_t> pixels,
             const KVGenericDimension<int>& pointSize);

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    bool IsEmpty() const { return mPixels.empty(); }
    const std::vector<std::uint32_t>& GetPixels() const { return mPixels; }
    const KVGenericDimension<int>& GetPointSize() const { return mPointSize; }

private:
    int mWidth = 0;
    int mHeight = 0;
    std::vector<std::uint32_t> mPixels;
    KVGenericDimension<int> mPointSize{0, 0};
};
