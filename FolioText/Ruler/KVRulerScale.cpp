/*
 * Converts between inches, points and ruler pixels for one zoom and text width. The constructor
 * fixes the content band and tab area; the other methods derive ticks, snapped positions and drag
 * limits from those stored values without changing them.
 */
#include "FolioText/Ruler/KVRulerScale.h"

#include <algorithm>
#include <cmath>

#include "Common/Core/KVUnits.h"

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kTicksPerInch = 8;
constexpr int kContentTopPoints = 5;
constexpr int kContentBottomPoints = 6;
constexpr double kSixteenth = 1.0 / 16.0;
constexpr double kThirtySecond = 1.0 / 32.0;

}  // namespace

// Holding ppi at 1 or more keeps the later divisions by it valid. At 72 pixels per inch, a 468
// pixel text gives a tab area 432 wide starting 36 in; a text of 36 pixels or less leaves it
// empty.
KVRulerScale::KVRulerScale(int ppi, int textWidth, const Rect& rulerRect)
    : mPpi(std::max(ppi, 1)), mTextWidth(std::max(textWidth, 0)), mRulerRect(rulerRect) {
    const int top = PointsToPixels(kContentTopPoints);
    const int bottom = PointsToPixels(kContentBottomPoints);
    mContent = {rulerRect.x, rulerRect.y + top, rulerRect.width,
                std::max(rulerRect.height - top - bottom, 0)};
    const int left = mContent.x + mPpi / 2;
    const int right = mContent.x + mTextWidth;
    if (mTextWidth > 0 && right > left) mTabArea = {left, mContent.y, right - left, mContent.height};
}

int KVRulerScale::PixelsPerInch(int zoomLevel) {
    if (zoomLevel <= 0) return std::max(1, static_cast<int>(KVUnits::PointsToPixels(kPointsPerInch, 0)));
    return std::max(1, static_cast<int>(std::lround(zoomLevel * 72.0 / 1000.0)));
}

int KVRulerScale::PointsToPixels(int points) {
    return static_cast<int>(KVUnits::PointsToPixels(points, 0));
}

// 1.03 leaves 0.03, below 0.03125, and goes down to 1.0; 1.04 goes up to 1.0625. An exact half
// goes up.
double KVRulerScale::Snap(double inches) {
    const double remainder = std::fmod(inches, kSixteenth);
    if (remainder < kThirtySecond) return std::floor(16.0 * inches) / 16.0;
    return std::ceil(16.0 * inches) / 16.0;
}

int KVRulerScale::GetTickStep() const {
    return std::max(mPpi / 8, kMinimumTickStep);
}

int KVRulerScale::GetTickX(long index) const {
    // Multiplying before dividing keeps rounding from adding up: at 100 pixels per inch, tick 3 is
    // at 37 and tick 8 at exactly 100, where steps of 12 would reach 96. The wide type keeps the
    // product from overflowing an int.
    return static_cast<int>(static_cast<long long>(mPpi) * index / kTicksPerInch);
}

long KVRulerScale::GetFirstTickFrom(long x) const {
    // The division is only a first guess, because tick pixels are truncated. At 100 pixels per
    // inch, x 37 guesses index 2 (pixel 25), and the first loop moves on to 3 (pixel 37).
    if (x <= 0) return 0;
    // The smallest index whose truncated pixel reaches x.
    long index = static_cast<long>(static_cast<long long>(x) * kTicksPerInch / mPpi);
    while (GetTickX(index) < x) ++index;
    while (index > 0 && GetTickX(index - 1) >= x) --index;
    return index;
}

long KVRulerScale::GetLastTickTo(long x) const {
    if (x < 0) return -1;
    long index = static_cast<long>(static_cast<long long>(x) * kTicksPerInch / mPpi);
    while (GetTickX(index + 1) <= x) ++index;
    while (index > 0 && GetTickX(index) > x) --index;
    return index;
}

int KVRulerScale::ToPixels(double inches) const {
    return static_cast<int>(mPpi * inches);
}

double KVRulerScale::ToInches(int pixels) const {
    return static_cast<double>(pixels) / mPpi;
}

double KVRulerScale::GetMaximumPosition() const {
    return ToInches(mTextWidth) - kMargin;
}

double KVRulerScale::Limit(double inches) const {
    const double held = std::min(inches, GetMaximumPosition());
    // The minimum is applied last so that it wins on narrow text: 36 pixels at 72 per inch give a
    // maximum of 0, and the answer is 0.5.
    return held < kMargin ? kMargin : held;
}

double KVRulerScale::SnapInside(int x) const {
    // Limiting comes after snapping, so a position held at the maximum may lie off the sixteenth
    // grid.
    return Limit(Snap(ToInches(x)));
}
