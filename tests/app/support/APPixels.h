#pragma once
// Comparing pictures of views in the tests.

#include <QImage>

namespace apptest {

// The number of pixels in which two pictures differ; -1 when their sizes differ.
inline int CountDifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++count;
    return count;
}

// Whether a pixel is dark enough to be the ink of a glyph.
inline bool IsInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

}  // namespace apptest
