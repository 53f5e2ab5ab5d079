/*
 * Keeps a copy of the paint surface a text is shown on and brings the engine document into line
 * with it. Show chooses the port, lets FollowGeometry compare the new surface with the copy still
 * held, and only then replaces that copy, which ApplyFlags reads. TakeScrollPosition works the
 * other way, from the engine into the copy. Until a surface has been shown there is no copy:
 * conversions return their input and bounds are empty.
 */
#include "FolioText/Display/KVFolioTextSurface.h"

#include <cstdint>

#include "FolioText/Text/KVFolioText.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEScroll.h"
#include "engine/port/TEPort.h"

using namespace TextEngine;

namespace {

constexpr int kSurfaceScrollUnit = 32;
// The vertical slop of the scroll steps is a third of the surface's height.
constexpr int kVerticalSlopFraction = 3;

}  // namespace

KVFolioTextSurface::KVFolioTextSurface(KVFolioText& text) : mText(text) {}

KVFolioTextSurface::~KVFolioTextSurface() = default;

void KVFolioTextSurface::Show(const KVPaintSurface& surface, Update update) {
    // The test is on the implementation alone, so new bounds or a new scroll position on the same
    // surface are picked up only by a forced update.
    if (mSurface && mSurface->GetImp() == surface.GetImp() && update != Update::kForce) return;
    const MemoryRef document = mText.GetEngineRef();
    ScalingRecord scaling{};
    // Read before the port and the rectangles change and put back as the last step, so nothing in
    // between can leave the zoom altered.
    GetScaling(document, &scaling);
    const bool valid = surface.IsValid();
    if (valid) {
        UseSurfacePort(surface);
    } else {
        UseDefaultPort();
    }
    FollowGeometry(surface);
    mSurface = std::make_unique<KVPaintSurface>(surface);
    if (valid) ApplyFlags();
    SetScaling(document, &scaling, 0);
}

const KVPaintSurfaceImp* KVFolioTextSurface::GetIdentity() const {
    return mSurface ? mSurface->GetImp() : nullptr;
}

void KVFolioTextSurface::UseSurfacePort(const KVPaintSurface& surface) {
    void* const context = surface.GetGraphicsPort();
    // Without a context the document stays on the port it has.
    if (!context) return;
    const MemoryRef document = mText.GetEngineRef();
    PortRecord record;
    NewPortRecordForContext(GetDocumentGlobals(document), static_cast<PortGraphics*>(context), &record);
    SetPort(document, &record);
}

// The engine globals' default port, borrowed: the document's own port is given up first.
void KVFolioTextSurface::UseDefaultPort() {
    const MemoryLock lock(mText.GetEngineRef());
    Document* doc = lock.As<Document>();
    // A borrowed port belongs to the globals, so only the document's own is disposed of. Setting
    // the attribute below keeps a second call from disposing of the default port.
    if (!(doc->attributes & kAttrBorrowedPort)) DisposePortRecord(&doc->port);
    doc->port = doc->globals->defaultPort;
    doc->attributes |= kAttrBorrowedPort;
}

// The visible area and the scroll steps follow the bounds, the scroll values the recorded
// position; each only when it differs from the surface shown before.
void KVFolioTextSurface::FollowGeometry(const KVPaintSurface& surface) {
    const MemoryRef document = mText.GetEngineRef();
    const KVGenericRect<int> bounds = surface.GetBounds();
    if (!mSurface || mSurface->GetBounds() != bounds) {
        mText.SetVisibleRect(bounds);
        // The slop follows the height, so it is set again with the bounds: a height of 900 gives
        // 300.
        SetScrollParams(document, kSurfaceScrollUnit, kSurfaceScrollUnit, 0,
                        static_cast<std::int16_t>(bounds.height / kVerticalSlopFraction));
    }
    const KVGenericPoint<int> position = surface.GetScrollPosition();
    if (!mSurface || mSurface->GetScrollPosition() != position)
        SetScrollValues(document, position.x, position.y, LineAlignment::kNone, 0);
}

void KVFolioTextSurface::ApplyFlags() {
    if (!mSurface) return;
    const KVGenericRect<int> bounds = mSurface->GetBounds();
    if (mText.GetViewFollowsSurface()) mText.SetViewRect(bounds);
    if (!mText.GetCenterHorizontally()) return;
    // Read after the step above, so centring starts from the rectangle that step may just have
    // set.
    KVGenericRect<int> view = mText.GetViewRect();
    // The room is the surface's width with the zoom taken out: 800 at twice the default zoom
    // leaves 400, and a view 300 wide then goes to x 50.
    const int room = bounds.width * KVFolioText::kDefaultZoom / mText.GetDisplayZoom();
    const int x = view.width < room ? (room - view.width) / 2 : 0;
    // A view as wide as the room or wider belongs at 0, and one already there is not set again.
    if (x == 0 && view.x == 0) return;
    view.x = x;
    mText.SetViewRect(view);
}

void KVFolioTextSurface::TakeScrollPosition() {
    if (!mSurface) return;
    std::int64_t h = 0;
    std::int64_t v = 0;
    GetScrollValues(mText.GetEngineRef(), &h, &v, nullptr, nullptr);
    mSurface->SetScrollPosition({static_cast<int>(h), static_cast<int>(v)});
}

void KVFolioTextSurface::InvalidateAll() const {
    if (mSurface) mSurface->InvalidateRect(mSurface->GetBounds());
}

KVGenericRect<int> KVFolioTextSurface::GetBounds() const {
    return mSurface ? mSurface->GetBounds() : KVGenericRect<int>{};
}

KVGenericPoint<int> KVFolioTextSurface::Convert(PointConversion conversion,
                                                const KVGenericPoint<int>& point) const {
    // The member pointer picks the conversion, so the fallback for a missing surface is written
    // once for all four callers.
    return mSurface ? ((*mSurface).*conversion)(point) : point;
}

KVGenericPoint<int> KVFolioTextSurface::ViewToScreen(const KVGenericPoint<int>& point) const {
    return Convert(&KVPaintSurface::ViewToScreen, point);
}

KVGenericPoint<int> KVFolioTextSurface::ScreenToView(const KVGenericPoint<int>& point) const {
    return Convert(&KVPaintSurface::ScreenToView, point);
}

KVGenericPoint<int> KVFolioTextSurface::ViewToWindow(const KVGenericPoint<int>& point) const {
    return Convert(&KVPaintSurface::ViewToWindow, point);
}

KVGenericPoint<int> KVFolioTextSurface::WindowToView(const KVGenericPoint<int>& point) const {
    return Convert(&KVPaintSurface::WindowToView, point);
}
