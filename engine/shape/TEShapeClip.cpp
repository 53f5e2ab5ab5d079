// Shapes turned into the drawing port's rectangle lists for clipping.

#include "engine/shape/TEShape.h"

#include "engine/core/detail/TESaturate.h"
#include "engine/document/TEDocument.h"
#include "engine/port/detail/TEPortRectList.h"
#include "engine/shape/TERect.h"
#include "engine/shape/detail/TEShapeBuilder.h"

namespace TextEngine {

// Turns shapes into the port's rectangle lists: one function converts a shape's components one by
// one, and the other uses it to list the whole exclusion area once a yes-or-no intersection test
// finds it in view. Rectangles are appended, so a caller wanting a fresh list clears it first, as
// the exclusion function does.
void ShapeToRectList(Shape shape, std::int64_t h, std::int64_t v, const ScalingRecord* scaling,
                     std::int64_t inset, const Rect* clip, KVRectArray* list) {
    const ShapeBuilder builder = ShapeBuilder::Read(shape);
    if (builder.Empty()) return;
    for (Rect component : builder.Components()) {
        // The test uses the shape's own coordinates, so it precedes the move; a component that
        // meets clip is listed whole, not cut to it.
        if (clip && !SectRect(&component, clip, nullptr)) continue;
        OffsetRect(&component, h, v);
        if (scaling) ScaleRect(scaling, nullptr, &component);
        // Inset after scaling, so the inset is in scaled units.
        if (inset != 0) InsetRect(&component, inset, inset);
        AddRectToRectList(list, EngineRectToCGRect(&component, nullptr));
    }
}

bool ExclusionClipRects(const Document* doc, const ScalingRecord* scaling, KVRectArray* list) {
    ClearRectList(list);
    if (IntersectShapes(doc->exclusionArea, doc->visibleArea, nullptr)) {
        const std::int64_t h = SubtractHeld(doc->port.originH, doc->visualOrigin.h);
        const std::int64_t v = SubtractHeld(doc->port.originV, doc->visualOrigin.v);
        ShapeToRectList(doc->exclusionArea, h, v, scaling, 0, nullptr, list);
    }
    return RectListIsEmpty(list);
}

}  // namespace TextEngine
