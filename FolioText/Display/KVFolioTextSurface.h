#pragma once
// KVFolioTextSurface: the paint surface a text is shown on, with the engine kept in step with it.

#include <memory>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "FolioText/Display/KVSurfaceUpdate.h"

class KVFolioText;
class KVPaintSurfaceImp;

// The paint surface of a text (made with the text and deleted with it): its copy of the surface's
// handle, and the engine document's port, visible area, scroll steps and scroll values following
// it. A surface without a window still says what the text shows: its bounds become the engine's
// visible area and its scroll position the engine's, so the visible range, the scroll limits and
// the drawing clip agree with it before a window is attached.
class KVFolioTextSurface {
public:
    using Update = KVSurfaceUpdate;

    // The text (not owned) outlives its surface.
    explicit KVFolioTextSurface(KVFolioText& text);
    ~KVFolioTextSurface();
    KVFolioTextSurface(const KVFolioTextSurface&) = delete;
    KVFolioTextSurface& operator=(const KVFolioTextSurface&) = delete;

    // Shows the text on the surface; nothing happens for the surface shown already unless forced.
    // An invalid surface is kept but never drawn on: the engine works on its globals' default
    // port. The engine scaling stays as it was.
    void Show(const KVPaintSurface& surface, Update update);
    // Null before any surface was set.
    const KVPaintSurface* Get() const { return mSurface.get(); }
    // The current surface's implementation, as its identity; null before any surface was set.
    const KVPaintSurfaceImp* GetIdentity() const;
    // The text's view-follows-surface and centre-horizontally settings applied to the surface.
    void ApplyFlags();
    // The engine's scroll values become the surface's scroll position.
    void TakeScrollPosition();
    // Marks the whole surface for display.
    void InvalidateAll() const;

    // Empty before a surface was set.
    KVGenericRect<int> GetBounds() const;
    // The surface's conversions; the point unchanged before a surface was set.
    KVGenericPoint<int> ViewToScreen(const KVGenericPoint<int>& point) const;
    KVGenericPoint<int> ScreenToView(const KVGenericPoint<int>& point) const;
    KVGenericPoint<int> ViewToWindow(const KVGenericPoint<int>& point) const;
    KVGenericPoint<int> WindowToView(const KVGenericPoint<int>& point) const;

private:
    void UseSurfacePort(const KVPaintSurface& surface);
    void UseDefaultPort();
    void FollowGeometry(const KVPaintSurface& surface);
    using PointConversion = KVGenericPoint<int> (KVPaintSurface::*)(const KVGenericPoint<int>&) const;
    KVGenericPoint<int> Convert(PointConversion conversion, const KVGenericPoint<int>& point) const;

    KVFolioText& mText;
    std::unique_ptr<KVPaintSurface> mSurface;
};
