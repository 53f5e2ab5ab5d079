#pragma once
// KVRulerGlyphs: the pixel shapes of the ruler's tabs and margin markers.

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"

class KVGraphics;

// Drawn pixel by pixel in ruler pixels, so that they stay crisp at every zoom.
namespace KVRulerGlyphs {

// The greys of ghosts, fills and the tab well.
KVColor LightGrey();  // 0xDDDD in each channel
KVColor FrameGrey();  // 0xECEC in each channel

constexpr int kTabWidth = 8;
constexpr int kTabHeight = 6;
constexpr int kMarkerWidth = 9;
constexpr int kMarkerHeight = 8;

// The glyph of a tab kind (1 left, 2 centre, 3 right, 4 decimal) with its top centre at (x, top):
// a stem and feet two pixels thick; other kinds draw the stem only.
void DrawTab(KVGraphics& graphics, int kind, int x, int top, const KVColor& color);
// A marker's pointed shape in its 9 × 8 box: four rows of a point 1, 3, 5 and 7 pixels wide and
// four rows at the full width, the point up or down; outlined, its inside filled.
enum class Pointing { kUp, kDown };
void DrawMarkerShape(KVGraphics& graphics, const KVGenericPoint<int>& topLeft, Pointing pointing,
                     const KVColor& outline, const KVColor& fill);

}  // namespace KVRulerGlyphs
