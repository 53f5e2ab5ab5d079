/*
 * Gives the default answers of a paint surface from its stored fields alone; subclasses override
 * them where a live view knows better.
 */
#include "Common/Graphics/KVPaintSurfaceImp.h"

KVPaintSurfaceImp::Rect KVPaintSurfaceImp::GetBounds() const {
    return mBounds;
}

void* KVPaintSurfaceImp::GetGraphicsPort() const {
    return nullptr;
}

bool KVPaintSurfaceImp::IsValid() const {
    return mWindow != nullptr;
}

void KVPaintSurfaceImp::InvalidateViewRect(const Rect& /*rect*/) {}

// Compares the stored bounds, even where a subclass overrides GetBounds.
bool KVPaintSurfaceImp::HasSameFields(const KVPaintSurfaceImp& other) const {
    return mWindow == other.mWindow && mView == other.mView && mBounds == other.mBounds &&
           mScrollPosition == other.mScrollPosition && mScale == other.mScale;
}
