/*
 * Bridges the text engine's drawing port and the platform's painter graphics. The factory reads
 * painter, height and scaling from a document's current port and builds a graphics over them; that
 * graphics can then have the engine draw a document into a rectangle, or run a function once the
 * document's port is updated. The painter is borrowed, so it must outlive the graphics.
 */
#include "platform/Folio/KMFolioGraphics.h"

#include <cmath>

#include "Common/Print/KVPrintingFlag.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/core/TEGeometry.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEPagePainting.h"
#include "engine/port/detail/TEPortGraphics.h"

namespace {

constexpr std::int64_t kPrintDrawMode = 3;
constexpr std::int64_t kScreenDrawMode = 5;
constexpr int kUnitZoom = 1000;

// The document's scaling in thousandths: the factor's high half over its low half, a negative
// factor the inverse of the negated one's ratio; no scaling is 1000.
int ZoomOf(TextEngine::MemoryRef document) {
    // A factor of 0x00030002 is 3 over 2 and gives 1500; its negation gives 2 over 3, rounded to
    // 667. A half that is zero, or above 0x7FFF and so negative as 16 bits, falls back to 1000.
    TextEngine::ScalingRecord scaling;
    TextEngine::GetScaling(document, &scaling);
    std::int64_t factor = scaling.factor;
    if (factor == 0) return kUnitZoom;
    const bool inverse = factor < 0;
    if (inverse) factor = -factor;
    const auto numerator = static_cast<std::int16_t>(factor >> 16);
    const auto denominator = static_cast<std::int16_t>(factor & 0xFFFF);
    if (numerator <= 0 || denominator <= 0) return kUnitZoom;
    const double ratio =
        inverse ? static_cast<double>(denominator) / numerator : static_cast<double>(numerator) / denominator;
    return static_cast<int>(std::lround(ratio * kUnitZoom));
}

// A painter that never begins: a graphics over it has no drawing context.
QPainter& InactivePainter() {
    // The base class takes a reference, so a null painter needs a real object; this one is shared
    // by all such graphics.
    static QPainter inactive;
    return inactive;
}

}  // namespace

KMFolioGraphics::KMFolioGraphics(QPainter* painter, int portHeight, int zoom)
    : KMGraphicsImp(painter ? *painter : InactivePainter(), Rect(0, 0, -1, portHeight)) {
    SetZoom(zoom);
}

void KMFolioGraphics::DrawInRect(TextEngine::MemoryRef document, const KVGenericRect<int>& rect) {
    // Read before the scope below sets the printing flag, otherwise the screen mode could never be
    // chosen.
    const std::int64_t mode = IsPrinting() || KVPrintingFlag::IsSet() ? kPrintDrawMode : kScreenDrawMode;
    const KVPrintingFlag::Scope printing;
    SaveState();
    const TextEngine::Rect destination = KVFolioUtils::RectToEngineRect(rect);
    TextEngine::DrawInRect(document, nullptr, &destination, nullptr, mode);
    RestoreState();
}

std::int64_t KMFolioGraphics::RunWithPort(TextEngine::MemoryRef document, const PortFunction& function) {
    // An empty function answers 0 and leaves the port as it was.
    if (!function) return 0;
    TextEngine::UpdatePort(document);
    return function();
}

std::unique_ptr<KVFolioGraphics> KMFolioFactory::CreateGraphics(TextEngine::MemoryRef document) {
    auto* port = static_cast<TextEngine::PortGraphics*>(TextEngine::GetPortContext(document));
    QPainter* painter = port ? port->painter : nullptr;
    const int height = port ? static_cast<int>(port->height) : 0;
    return std::make_unique<KVFolioGraphics>(
        std::make_unique<KMFolioGraphics>(painter, height, ZoomOf(document)));
}
