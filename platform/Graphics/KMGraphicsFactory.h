#pragma once
// KMGraphicsFactory: the Linux source of graphics implementations, paint surfaces and screens.

#include <memory>

#include "Common/Graphics/KVGraphicsFactory.h"

class QPainter;
class QPaintDevice;
class KMGraphicsImp;

// Installed as the KVGraphicsFactory singleton by KMPlatform::InstallGraphics. Screens come from
// Qt's screens (device-independent pixels taken as points, so the resolution is 72 dots per
// inch); paint surfaces made here are offscreen.
class KMGraphicsFactory : public KVGraphicsFactory {
public:
    // A KMGraphicsImp without a drawing context.
    std::unique_ptr<KVGraphicsImp> CreateGraphicsImp() override;
    // A KMGraphicsImp over an active painter (a print or PDF page); the painter is borrowed and
    // must outlive the result.
    static std::unique_ptr<KMGraphicsImp> CreateGraphicsImp(QPainter& painter, const Rect& bounds);
    // A KMGraphicsImp that paints on the device (a widget in its paint event, a printer, a PDF
    // writer) with a painter of its own.
    static std::unique_ptr<KMGraphicsImp> CreateGraphicsImp(QPaintDevice& device, const Rect& bounds);

    // 72.
    float GetScreenResolution() const override;
    int GetScreenCount() const override;
    // The screen's geometry, or its available geometry when `visible`; zero for a missing screen.
    Rect GetScreenFrame(int index, bool visible) const override;
    // A KVPaintSurfaceOffscreen.
    std::unique_ptr<KVPaintSurfaceImp> CreatePaintSurface() override;
};
