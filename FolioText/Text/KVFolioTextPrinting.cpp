// One printed page of a text: the engine draws the page that starts at an offset into a print
// or PDF page through the graphics' drawing context.

#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVEnginePortScope.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/draw/TEPrint.h"

namespace {

// Draw mode 1: the engine draws what it laid out (mode 0 would only measure).
constexpr std::int64_t kPrintDrawMode = 1;

// The graphics' drawing state is saved for a scope and put back at its end.
class GraphicsStateScope {
public:
    explicit GraphicsStateScope(KVGraphics& graphics) : mGraphics(graphics) { mGraphics.SaveState(); }
    ~GraphicsStateScope() { mGraphics.RestoreState(); }
    GraphicsStateScope(const GraphicsStateScope&) = delete;
    GraphicsStateScope& operator=(const GraphicsStateScope&) = delete;

private:
    KVGraphics& mGraphics;
};

// The text is shown at another zoom for a scope (no change when it is already at that zoom).
class ZoomScope {
public:
    ZoomScope(KVFolioText& text, int zoom) : mText(text), mSaved(text.GetZoomLevel()) {
        if (zoom > 0 && zoom != mSaved) {
            mText.SetZoomLevel(zoom);
            mChanged = true;
        }
    }
    ~ZoomScope() {
        if (mChanged) mText.SetZoomLevel(mSaved);
    }
    ZoomScope(const ZoomScope&) = delete;
    ZoomScope& operator=(const ZoomScope&) = delete;

private:
    KVFolioText& mText;
    int mSaved;
    bool mChanged = false;
};

}  // namespace

int KVFolioText::PrintPage(KVGraphics& graphics, const KVGenericRect<int>& page, int offset) {
    const GraphicsStateScope state(graphics);
    const KVFolioUtils::ExternalDrawingScope drawing(GetEngineRef());
    const KVTextUpdateScope batch(*this, /*redraw=*/false);
    const ZoomScope zoom(*this, graphics.GetZoom());
    const std::unique_ptr<KVFolioUtils::EnginePortScope> port =
        KVFolioUtils::SetPortFromGraphics(GetEngineRef(), graphics);
    const std::int64_t next = TextEngine::PrintPage(GetEngineRef(), nullptr, offset,
                                                    KVFolioUtils::RectToEngineRect(page), kPrintDrawMode);
    return static_cast<int>(next);
}
