#pragma once
// KVGraphicsGeometry: the rounding and rectangle rules shared by the graphics implementations.

#include "Common/Graphics/KVGeometry.h"

// Pure arithmetic every platform graphics implementation follows, so that screen, print and PDF
// agree: zooming (thousandths, 1000 = 100 %) with each edge rounded, metric rounding and the
// short-text-box rule.
class KVGraphicsGeometry {
public:
    using Point = KVGenericPoint<int>;
    using Rect = KVGenericRect<int>;

    // value × thousandths / 1000, rounded with KVMath::Round (halves toward +infinity).
    static int ZoomValue(int value, int thousandths);
    // Each edge (left, top, right, bottom) zoomed and rounded on its own; the size is the
    // difference of the rounded edges.
    static Rect ZoomRect(const Rect& rect, int thousandths);
    // Device units back to logical: each edge × 1000 / thousandths, rounded; a zoom that is not
    // positive leaves the rectangle unchanged.
    static Rect UnzoomRect(const Rect& rect, int thousandths);
    // A font measure (ascent, descent, leading) as a whole number: value + 0.5, truncated.
    static int RoundMetric(double value);
    // Boxes under 16 units high grow upward by height / 4 (integer division) so that single-line
    // text does not clip its ascenders; the bottom stays. 12 high becomes 15 high, 3 higher.
    static Rect ExpandShortTextBox(const Rect& rect);
    // The box to hand DrawTextInRect so that the text's first line starts at the top of line (a
    // line of text's own height): a short box goes lower by what its growth will add above it.
    static Rect TextBoxStartingAt(const Rect& line);
    // {left, top, right − left, bottom − top}.
    static Rect RectFromEdges(int left, int top, int right, int bottom);

    KVGraphicsGeometry() = delete;
};
