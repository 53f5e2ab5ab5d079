#include "FolioText/Ruler/KVRulerGlyphs.h"

#include <algorithm>
#include <array>

#include "Common/Graphics/KVGraphics.h"

namespace KVRulerGlyphs {

namespace {

constexpr int kPen = 2;   // the glyphs' stroke, in pixels
constexpr int kFoot = 4;  // a tab foot's length

// The first and one-past-last column of each row of the shape, relative to its left edge.
struct Span {
    int left;
    int right;
};
using Rows = std::array<Span, kMarkerHeight>;

Rows ShapeRows(Pointing pointing) {
    constexpr int centre = kMarkerWidth / 2;
    Rows rows{};
    for (int row = 0; row < kMarkerHeight; ++row) {
        const int fromPoint = pointing == Pointing::kUp ? row : kMarkerHeight - 1 - row;
        const int half = fromPoint < 4 ? fromPoint : centre;
        rows[row] = {centre - half, centre + half + 1};
    }
    return rows;
}

}  // namespace

KVColor LightGrey() {
    return {0xDDDD, 0xDDDD, 0xDDDD};
}

KVColor FrameGrey() {
    return {0xECEC, 0xECEC, 0xECEC};
}

// The stem takes the two columns either side of x, so the glyph is symmetric in its 8 × 6 box;
// the feet lie on its last two rows, the decimal dash two rows below the top.
void DrawTab(KVGraphics& graphics, int kind, int x, int top, const KVColor& color) {
    graphics.FillRect({x - 1, top, kPen, kTabHeight}, color);
    const int base = top + kTabHeight - kPen;
    const bool rightFoot = kind == 1 || kind == 2 || kind == 4;
    const bool leftFoot = kind == 2 || kind == 3 || kind == 4;
    if (rightFoot) graphics.FillRect({x, base, kFoot, kPen}, color);
    if (leftFoot) graphics.FillRect({x - kFoot, base, kFoot, kPen}, color);
    if (kind == 4) graphics.FillRect({x + kPen, top + 2, kPen, kPen}, color);
}

void DrawMarkerShape(KVGraphics& graphics, const KVGenericPoint<int>& topLeft, Pointing pointing,
                     const KVColor& outline, const KVColor& fill) {
    const Rows rows = ShapeRows(pointing);
    for (int row = 0; row < kMarkerHeight; ++row)
        graphics.FillRect({topLeft.x + rows[row].left, topLeft.y + row, rows[row].right - rows[row].left, 1},
                          outline);
    // The inside: the pixels whose four neighbours are all in the shape.
    for (int row = 1; row + 1 < kMarkerHeight; ++row) {
        const int left = std::max({rows[row - 1].left, rows[row].left + 1, rows[row + 1].left});
        const int right = std::min({rows[row - 1].right, rows[row].right - 1, rows[row + 1].right});
        if (right > left) graphics.FillRect({topLeft.x + left, topLeft.y + row, right - left, 1}, fill);
    }
}

}  // namespace KVRulerGlyphs
