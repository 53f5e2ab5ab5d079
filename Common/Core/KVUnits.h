#pragma once
// Conversions between points (1/72 inch) and device pixels at the screen resolution, and the
// scale factor of high-resolution screens. The resolution comes from a replaceable source that
// answers 72 dots per inch until the graphics layer installs its own.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"

// Where KVUnits learns the screen resolution; the graphics layer installs a source that asks its
// factory, tests install fixed values. The default instance answers 72 dots per inch.
class KVScreenResolutionSource : public KVAbstractSingleton<KVScreenResolutionSource> {
public:
    ~KVScreenResolutionSource() override = default;

    // The screen resolution in dots per inch.
    virtual float GetScreenResolution() const;

    // The default source (72 dots per inch).
    static std::unique_ptr<KVScreenResolutionSource> Create();
};

namespace KVUnits {

// The screen resolution, or the minimum (dots per inch) when that is greater; 0 means no minimum.
float GetEffectiveResolution(unsigned minimum);
// points × effective resolution ÷ 72.
float PointsToPixels(int points, unsigned minimum);
// pixels × 72 ÷ effective resolution; a negative minimum counts as none.
float PixelsToPoints(int pixels, int minimum);
// The value unchanged below 126 dots per inch; otherwise value × resolution ÷ 100, truncated
// toward zero (150 dpi: 10 gives 15, -10 gives -15).
int ScaleForScreen(int value);

}  // namespace KVUnits
