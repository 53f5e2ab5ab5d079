/*
 * Joins the frames of all screens into one desktop rectangle and lets the units code ask the
 * installed factory for the screen resolution. The resolution source keeps no factory pointer but
 * looks the factory up at each call. A constant built during static initialisation declares the
 * factory seam together with its filled check.
 */
#include "Common/Graphics/KVGraphicsFactory.h"

#include <algorithm>

#include "Common/Core/KVSeams.h"
#include "Common/Core/KVUnits.h"
#include "Common/Graphics/KVGraphicsImp.h"
#include "Common/Graphics/KVPaintSurfaceImp.h"

namespace {

// The screen resolution as the installed graphics factory reports it.
class KVGraphicsResolutionSource : public KVScreenResolutionSource {
public:
    float GetScreenResolution() const override {
        const KVGraphicsFactory* factory = KVGraphicsFactory::TryGetInstance();
        // With no factory installed the base class answers, so the source may be installed before
        // the factory.
        return factory ? factory->GetScreenResolution() : KVScreenResolutionSource::GetScreenResolution();
    }
};

KVGenericRect<int> Union(const KVGenericRect<int>& a, const KVGenericRect<int>& b) {
    const int left = std::min(a.Left(), b.Left());
    const int top = std::min(a.Top(), b.Top());
    const int right = std::max(a.Right(), b.Right());
    const int bottom = std::max(a.Bottom(), b.Bottom());
    return KVGenericRect<int>(left, top, right - left, bottom - top);
}

}  // namespace

KVGraphicsFactory::Rect KVGraphicsFactory::GetScreenBounds(bool withoutMenuBar) const {
    Rect bounds(0, 0, 10, 10);
    const int count = GetScreenCount();
    // Frames {0, 0, 1440, 900} and {-1920, 0, 1920, 1080} give {-1920, 0, 3360, 1080}. A missing
    // screen's zero rectangle lies inside the starting one and changes nothing.
    for (int index = 0; index < count; ++index) bounds = Union(bounds, GetScreenFrame(index, false));
    if (withoutMenuBar) bounds.height -= kMenuBarHeight;
    return bounds;
}

void KVGraphicsFactory::InstallAsResolutionSource() {
    KVScreenResolutionSource::SetInstance(std::make_unique<KVGraphicsResolutionSource>());
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kGraphicsFactorySeam("Common.KVGraphicsFactory", &KVGraphicsFactory::IsFilled);

}  // namespace
