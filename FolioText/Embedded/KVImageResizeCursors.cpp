/*
 * Turns the resize handles of the visible, unselected images into view-pixel rectangles. The
 * engine reports each image at the current zoom, so its rectangle is descaled first, the loaded
 * image derives its cursor rectangles from that unzoomed one, and each result is scaled back up.
 */
#include "FolioText/Embedded/KVImageResizeCursors.h"

#include <cmath>

#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVEmbeddedRefLoading.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Embedded/KVImageBoundsCalculator.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/embed/TEEmbedQueries.h"

std::vector<KVGenericRect<int>> KVImageResizeCursors::Collect(KVFolioText& text) {
    std::vector<KVGenericRect<int>> cursors;
    const KVGenericRange<int> selection = text.GetRange(KVSelectionRangeSpec());
    // Zoom levels count in thousandths, so 1500 gives a factor of 1.5; a level of zero or less
    // yields an empty list.
    const double factor = text.GetZoomLevel() / 1000.0;
    if (factor <= 0) return cursors;
    const auto descale = [factor](int value) { return KVImageBoundsCalculator::Descale(value, factor); };
    // Rounds to the nearest pixel, halves away from zero: at factor 1.5, 7 becomes 10.5 and then
    // 11.
    const auto zoom = [factor](double value) { return static_cast<int>(std::lround(value * factor)); };
    text.FindEmbeddedRef(kImageType, KVVisibleRangeSpec(), [&](const KVEmbeddedObjectRef& object) {
        if (object.GetKind() != kImageType) return;
        const KVGenericRange<int> range = object.GetRange();
        // An image only partly inside the selection keeps its handle.
        if (range.start >= selection.start && range.end <= selection.end) return;
        TextEngine::Rect engineRect{};
        TextEngine::GetEmbedRect(text.GetEngineRef(), object.GetEngineObject(), object.GetOffset(),
                                 &engineRect);
        const KVGenericRect<int> zoomed = KVFolioUtils::EngineRectToRect(engineRect);
        const KVGenericRect<int> rect{descale(zoomed.x), descale(zoomed.y), descale(zoomed.width),
                                      descale(zoomed.height)};
        auto image = KVEmbeddedRefLoading::Load<KVEmbeddedImage>(object.GetEngineObject());
        if (!image) return;
        image->ForEachResizeCursorRect(rect, [&](double x, double y, double width, double height) {
            cursors.push_back({zoom(x), zoom(y), zoom(width), zoom(height)});
        });
    });
    return cursors;
}
