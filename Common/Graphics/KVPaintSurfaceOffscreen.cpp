/*
 * Answers for a surface that has bounds and a scale but no window or view.
 */
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"

// The null window makes the inherited IsValid answer false, which in turn stops
// KVPaintSurface::InvalidateRect.
KVPaintSurfaceOffscreen::KVPaintSurfaceOffscreen(const Rect& bounds)
    : KVPaintSurfaceImp(nullptr, nullptr, bounds, Point(), 1.0) {}

KVPaintSurfaceOffscreen::Point KVPaintSurfaceOffscreen::ViewToScreen(const Point& point) const {
    return point;
}

// Does not undo ViewToScreen: (5, 7) maps to itself there, but comes back as the zero point.
KVPaintSurfaceOffscreen::Point KVPaintSurfaceOffscreen::ScreenToView(const Point& /*point*/) const {
    return Point();
}

KVPaintSurfaceOffscreen::Point KVPaintSurfaceOffscreen::ViewToWindow(const Point& /*point*/) const {
    return Point();
}

KVPaintSurfaceOffscreen::Point KVPaintSurfaceOffscreen::WindowToView(const Point& /*point*/) const {
    return Point();
}

KVPaintSurfaceOffscreen::Rect KVPaintSurfaceOffscreen::GetWindowFrame() const {
    return Rect();
}
