#pragma once
// KVGraphicsFactory: the platform's source of drawing contexts, paint surfaces and screens.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Graphics/KVGeometry.h"

class KVGraphicsImp;
class KVPaintSurfaceImp;

// The process-wide factory the platform layer installs (KVAbstractSingleton<KVGraphicsFactory>):
// makes graphics implementations and offscreen paint surfaces, and answers what the screens are.
// Screen rectangles are in points, y growing downward, in the desktop's global coordinates.
class KVGraphicsFactory : public KVAbstractSingleton<KVGraphicsFactory> {
public:
    using Rect = KVGenericRect<int>;

    // Amount taken from the height of the screen bounds for the menu bar.
    static constexpr int kMenuBarHeight = 22;

    ~KVGraphicsFactory() override = default;

    // A new graphics implementation, owned by the caller.
    virtual std::unique_ptr<KVGraphicsImp> CreateGraphicsImp() = 0;
    // Dots per inch of the screen.
    virtual float GetScreenResolution() const = 0;
    virtual int GetScreenCount() const = 0;
    // The frame of screen `index`, or its visible frame (without menu bar and panels) when
    // `visible` is set; the zero rectangle for a missing screen.
    virtual Rect GetScreenFrame(int index, bool visible) const = 0;
    // The union of {0, 0, 10, 10} and the frames of all screens; with `withoutMenuBar` the height
    // is reduced by kMenuBarHeight. The default computes it from GetScreenCount and
    // GetScreenFrame (index, false).
    virtual Rect GetScreenBounds(bool withoutMenuBar) const;
    // A new offscreen paint surface (no window), owned by the caller.
    virtual std::unique_ptr<KVPaintSurfaceImp> CreatePaintSurface() = 0;

    // Makes KVUnits take its screen resolution from the installed graphics factory (72 dots per
    // inch while none is installed). The platform layer calls this when it installs its factory.
    static void InstallAsResolutionSource();
};
