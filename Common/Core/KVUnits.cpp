/*
 * Converts between points and pixels and scales values for dense screens. Each call asks the
 * installed KVScreenResolutionSource afresh, so a replaced source takes effect at once and no
 * resolution is cached here.
 */
#include "Common/Core/KVUnits.h"

#include <cstdint>

namespace {

constexpr float kPointsPerInch = 72.0f;
// From this resolution on (dots per inch) a screen counts as high-resolution.
constexpr int kHighResolutionThreshold = 126;

float ScreenResolution() {
    return KVScreenResolutionSource::GetInstance().GetScreenResolution();
}

}  // namespace

float KVScreenResolutionSource::GetScreenResolution() const {
    return kPointsPerInch;
}

std::unique_ptr<KVScreenResolutionSource> KVScreenResolutionSource::Create() {
    return std::make_unique<KVScreenResolutionSource>();
}

namespace KVUnits {

float GetEffectiveResolution(unsigned minimum) {
    const float resolution = ScreenResolution();
    if (minimum == 0) return resolution;
    const float floor = static_cast<float>(minimum);
    return floor > resolution ? floor : resolution;
}

float PointsToPixels(int points, unsigned minimum) {
    // With a minimum of 150 on a 72 dpi screen, 12 points give 12 × 150 / 72 = 25 pixels.
    return static_cast<float>(points) * GetEffectiveResolution(minimum) / kPointsPerInch;
}

float PixelsToPoints(int pixels, int minimum) {
    // Casting a negative minimum straight to unsigned would make it huge, and it would then win
    // over the screen's resolution.
    const unsigned floor = minimum > 0 ? static_cast<unsigned>(minimum) : 0u;
    return static_cast<float>(pixels) * kPointsPerInch / GetEffectiveResolution(floor);
}

int ScaleForScreen(int value) {
    // The fraction is dropped before the comparison, so 125.9 still counts as 125.
    const int resolution = static_cast<int>(ScreenResolution());
    if (resolution < kHighResolutionThreshold) return value;
    // The product is formed in 64 bits, so a large value cannot overflow before the division.
    return static_cast<int>(static_cast<std::int64_t>(value) * resolution / 100);
}

}  // namespace KVUnits
