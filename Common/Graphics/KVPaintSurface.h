#pragma once
// KVPaintSurface: value handle of the surface a text pane draws on.

#include <memory>

#include "Common/Graphics/KVPaintSurfaceImp.h"

// A shared handle on a platform paint surface: copies share the surface, which is deleted with
// the last copy. Coordinates are points. Main thread only.
class KVPaintSurface {
public:
    using Point = KVGenericPoint<int>;
    using Rect = KVGenericRect<int>;

    // A new offscreen surface from the graphics factory.
    KVPaintSurface();
    // Takes ownership of the platform surface (not null).
    explicit KVPaintSurface(std::unique_ptr<KVPaintSurfaceImp> imp);
    explicit KVPaintSurface(KVPaintSurfaceImp* imp);

    void* GetWindow() const { return mImp->GetWindow(); }
    void* GetView() const { return mImp->GetView(); }
    Rect GetBounds() const { return mImp->GetBounds(); }
    // Null when the surface has no window.
    void* GetGraphicsPort() const { return mImp->GetGraphicsPort(); }
    bool IsValid() const { return mImp->IsValid(); }
    Point GetScrollPosition() const { return mImp->GetScrollPosition(); }
    void SetScrollPosition(const Point& position) { mImp->SetScrollPosition(position); }
    double GetScale() const { return mImp->GetScale(); }
    Point ViewToScreen(const Point& point) const { return mImp->ViewToScreen(point); }
    Point ScreenToView(const Point& point) const { return mImp->ScreenToView(point); }
    Point ViewToWindow(const Point& point) const { return mImp->ViewToWindow(point); }
    Point WindowToView(const Point& point) const { return mImp->WindowToView(point); }
    Rect GetWindowFrame() const { return mImp->GetWindowFrame(); }

    // When the surface is valid and has a view, marks the rectangle of the view (points) as
    // needing display; the platform redraws it later. Otherwise does nothing.
    void InvalidateRect(const Rect& rect) const;

    // The platform surface, borrowed.
    KVPaintSurfaceImp* GetImp() const { return mImp.get(); }

    // True when both surfaces have equal window, view, bounds, scroll position and scale (field
    // by field, not identity).
    friend bool operator==(const KVPaintSurface& a, const KVPaintSurface& b);

private:
    std::shared_ptr<KVPaintSurfaceImp> mImp;
};
