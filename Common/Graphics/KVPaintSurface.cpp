#include "Common/Graphics/KVPaintSurface.h"

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"

namespace {

// An offscreen surface from the graphics factory; without a factory (or an answer) the plain
// offscreen surface, which is all an offscreen surface needs to be.
std::unique_ptr<KVPaintSurfaceImp> MakeOffscreenSurface() {
    std::unique_ptr<KVPaintSurfaceImp> surface;
    if (KVGraphicsFactory* factory = KVGraphicsFactory::TryGetInstance())
        surface = factory->CreatePaintSurface();
    if (!surface) surface = std::make_unique<KVPaintSurfaceOffscreen>();
    return surface;
}

}  // namespace

KVPaintSurface::KVPaintSurface() : mImp(MakeOffscreenSurface()) {}

KVPaintSurface::KVPaintSurface(std::unique_ptr<KVPaintSurfaceImp> imp) : mImp(std::move(imp)) {
    KV_ASSERT(mImp != nullptr);
}

KVPaintSurface::KVPaintSurface(KVPaintSurfaceImp* imp)
    : KVPaintSurface(std::unique_ptr<KVPaintSurfaceImp>(imp)) {}

void KVPaintSurface::InvalidateRect(const Rect& rect) const {
    if (mImp->IsValid() && mImp->GetView() != nullptr) mImp->InvalidateViewRect(rect);
}

bool operator==(const KVPaintSurface& a, const KVPaintSurface& b) {
    return a.mImp->HasSameFields(*b.mImp);
}
