/*
 * Answers the application's requests for graphics objects with the Qt-backed KMGraphicsImp, and
 * its questions about screens by asking KMScreens on each call, keeping no state of its own.
 */
#include "platform/Graphics/KMGraphicsFactory.h"

#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/Graphics/KMScreens.h"

std::unique_ptr<KVGraphicsImp> KMGraphicsFactory::CreateGraphicsImp() {
    return std::make_unique<KMGraphicsImp>();
}

// Static, like the device overload below, and returns the concrete type: code that holds a painter
// or device calls it directly, not through KVGraphicsFactory.
std::unique_ptr<KMGraphicsImp> KMGraphicsFactory::CreateGraphicsImp(QPainter& painter, const Rect& bounds) {
    return std::make_unique<KMGraphicsImp>(painter, bounds);
}

std::unique_ptr<KMGraphicsImp> KMGraphicsFactory::CreateGraphicsImp(QPaintDevice& device,
                                                                    const Rect& bounds) {
    return std::make_unique<KMGraphicsImp>(device, bounds);
}

float KMGraphicsFactory::GetScreenResolution() const {
    // Tied to GetScreenFrame, whose pixels count as points only at this value.
    return 72.0f;
}

int KMGraphicsFactory::GetScreenCount() const {
    return KMScreens::GetCount();
}

KMGraphicsFactory::Rect KMGraphicsFactory::GetScreenFrame(int index, bool visible) const {
    return KMScreens::GetFrame(index, visible ? KMScreens::Area::kVisible : KMScreens::Area::kFull);
}

std::unique_ptr<KVPaintSurfaceImp> KMGraphicsFactory::CreatePaintSurface() {
    return std::make_unique<KVPaintSurfaceOffscreen>();
}
