/*
 * Turns logical rectangles into zoomed ones and back, rounds font measures and adjusts low text
 * boxes. Both zoom directions share one edge-scaling helper and differ only in the factor. All
 * functions are pure and keep no state.
 */
#include "Common/Graphics/KVGraphicsGeometry.h"

#include <cmath>
#include <limits>

#include "Common/Core/KVMath.h"

namespace {

constexpr double kFullZoom = 1000.0;
// Text boxes lower than this grow upward so that their ascenders are not clipped.
constexpr int kShortTextBoxHeight = 16;

int ScaleValue(int value, double factor) {
    return KVMath::Round(static_cast<double>(value) * factor);
}

// Edges are rounded, not sizes, so neighbours sharing an edge still meet after scaling. At 1500, x
// 1 width 1 becomes 2 to 3, and x 2 width 1 becomes 3 to 5.
KVGenericRect<int> ScaleEdges(const KVGenericRect<int>& rect, double factor) {
    const int left = ScaleValue(rect.Left(), factor);
    const int top = ScaleValue(rect.Top(), factor);
    const int right = ScaleValue(rect.Right(), factor);
    const int bottom = ScaleValue(rect.Bottom(), factor);
    return KVGraphicsGeometry::RectFromEdges(left, top, right, bottom);
}

}  // namespace

int KVGraphicsGeometry::ZoomValue(int value, int thousandths) {
    return ScaleValue(value, thousandths / kFullZoom);
}

KVGraphicsGeometry::Rect KVGraphicsGeometry::ZoomRect(const Rect& rect, int thousandths) {
    return ScaleEdges(rect, thousandths / kFullZoom);
}

KVGraphicsGeometry::Rect KVGraphicsGeometry::UnzoomRect(const Rect& rect, int thousandths) {
    if (thousandths <= 0) return rect;
    return ScaleEdges(rect, kFullZoom / thousandths);
}

int KVGraphicsGeometry::RoundMetric(double value) {
    const double rounded = std::trunc(value + 0.5);
    // NaN fails both range checks below and would reach the cast, which is undefined for it and
    // for values outside int.
    if (!(rounded == rounded)) return 0;  // NaN
    if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (rounded <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

KVGraphicsGeometry::Rect KVGraphicsGeometry::ExpandShortTextBox(const Rect& rect) {
    if (rect.height >= kShortTextBoxHeight) return rect;
    const int growth = rect.height / 4;
    return Rect(rect.x, rect.y - growth, rect.width, rect.height + growth);
}

KVGraphicsGeometry::Rect KVGraphicsGeometry::TextBoxStartingAt(const Rect& line) {
    if (line.height >= kShortTextBoxHeight) return line;
    // Must use the same threshold and quarter as ExpandShortTextBox, which undoes this shift: a 12
    // high line at y 100 moves to 103, then grows back up to 100.
    return Rect(line.x, line.y + line.height / 4, line.width, line.height);
}

KVGraphicsGeometry::Rect KVGraphicsGeometry::RectFromEdges(int left, int top, int right, int bottom) {
    return Rect(left, top, right - left, bottom - top);
}
