#pragma once
// Comparing pictures of views in the tests.

#include <QImage>

#include <string>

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

// The count of pixels where two pictures differ and the rows they span; empty when the pictures
// are the same, "sizes differ" when their sizes do.
inline std::string DescribeDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    int pixels = 0;
    int first = -1;
    int last = -1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++pixels;
                if (first < 0) first = y;
                last = y;
            }
    if (pixels == 0) return {};
    return std::to_string(pixels) + " pixels in rows " + std::to_string(first) + "-" + std::to_string(last);
}

// Whether a pixel is dark enough to be the ink of a glyph.
inline bool IsInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

}  // namespace apptest
