#pragma once
// KVPaintSurfaceOffscreen: a paint surface with no window behind it.

#include "Common/Graphics/KVPaintSurfaceImp.h"

// The surface text is laid out on when no view exists. It has no window, so it is never valid
// and never invalidates; conversions to the screen answer the point unchanged, the others the
// zero point, and the window frame is the zero rectangle. Scale 1.
class KVPaintSurfaceOffscreen : public KVPaintSurfaceImp {
public:
    explicit KVPaintSurfaceOffscreen(const Rect& bounds = Rect());

    Point ViewToScreen(const Point& point) const override;
    Point ScreenToView(const Point& point) const override;
    Point ViewToWindow(const Point& point) const override;
    Point WindowToView(const Point& point) const override;
    Rect GetWindowFrame() const override;
};
