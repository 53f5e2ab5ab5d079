#pragma once
// KVPaintSurfaceImp: the platform side of a paint surface.

#include "Common/Graphics/KVGeometry.h"

// A view on screen or an offscreen area that a text pane or another drawn object paints onto.
// The window, view and graphics port are opaque platform handles (null when absent); bounds and
// scroll position are in points. Platform surfaces derive from it; the offscreen one is
// KVPaintSurfaceOffscreen.
class KVPaintSurfaceImp {
public:
    using Point = KVGenericPoint<int>;
    using Rect = KVGenericRect<int>;

    // No window, no view, zero bounds and scroll position, scale 0.
    KVPaintSurfaceImp() = default;
    KVPaintSurfaceImp(void* window, void* view, const Rect& bounds, const Point& scrollPosition, double scale)
        : mWindow(window), mView(view), mBounds(bounds), mScrollPosition(scrollPosition), mScale(scale) {}
    KVPaintSurfaceImp(const KVPaintSurfaceImp&) = delete;
    KVPaintSurfaceImp& operator=(const KVPaintSurfaceImp&) = delete;
    virtual ~KVPaintSurfaceImp() = default;

    // The stored bounds; a view surface answers the view's current bounds.
    virtual Rect GetBounds() const;
    // The platform drawing context; null in the base.
    virtual void* GetGraphicsPort() const;
    // Whether a window is attached; a view surface also requires it to be on screen.
    virtual bool IsValid() const;
    virtual Point ViewToScreen(const Point& point) const = 0;
    virtual Point ScreenToView(const Point& point) const = 0;
    virtual Point ViewToWindow(const Point& point) const = 0;
    virtual Point WindowToView(const Point& point) const = 0;
    // The window's frame on the screen; the zero rectangle without a window.
    virtual Rect GetWindowFrame() const = 0;
    // Marks the rectangle of the view (view coordinates, points) as needing display; the
    // platform redraws it later. KVPaintSurface::InvalidateRect calls it only for a valid surface
    // with a view. Default does nothing.
    virtual void InvalidateViewRect(const Rect& rect);

    void* GetWindow() const { return mWindow; }
    void* GetView() const { return mView; }
    // The bounds as stored (GetBounds may answer live bounds instead).
    const Rect& GetStoredBounds() const { return mBounds; }
    void SetStoredBounds(const Rect& bounds) { mBounds = bounds; }
    // The pane's current scroll offset, kept here by the text objects.
    const Point& GetScrollPosition() const { return mScrollPosition; }
    void SetScrollPosition(const Point& position) { mScrollPosition = position; }
    double GetScale() const { return mScale; }

    // Field-by-field equality of window, view, stored bounds, scroll position and scale.
    bool HasSameFields(const KVPaintSurfaceImp& other) const;

protected:
    void SetWindow(void* window) { mWindow = window; }
    void SetView(void* view) { mView = view; }

private:
    void* mWindow = nullptr;
    void* mView = nullptr;
    Rect mBounds;
    Point mScrollPosition;
    double mScale = 0.0;
};
