#pragma once
// A page of a PDF file as a reader sees it: rendered by pdftoppm (poppler-utils), for the
// printing tests that look at the ink.

#include <QImage>

#include <string>

namespace kvtest {

// The page (1 for the first) of the file rendered in grey at the resolution (72: one pixel per
// point); stem names the image file pdftoppm writes (".pgm" is added). Null when pdftoppm is
// missing or fails.
QImage RenderPdfPage(const std::string& path, const std::string& stem, int page = 1, int dotsPerInch = 72);

// Where an image has ink (pixels darker than mid grey) inside a rectangle of it.
struct InkExtent {
    bool any = false;
    int left = 0;
    int top = 0;
    int right = 0;   // past the last inked column
    int bottom = 0;  // past the last inked row
};
InkExtent InkIn(const QImage& image, const QRect& area);

// How two renderings of a page differ, pixel by pixel in grey: the largest difference (of 255),
// the pixels that differ at all and those that differ by more than a quarter (64). Images of
// different sizes differ everywhere (largest 255, every pixel far).
struct PixelDifference {
    int largest = 0;
    long long differing = 0;
    long long far = 0;
    long long pixels = 0;
};
PixelDifference DifferenceOf(const QImage& a, const QImage& b);

}  // namespace kvtest
