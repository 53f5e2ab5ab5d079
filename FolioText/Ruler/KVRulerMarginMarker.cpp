/*
 * Places, draws and hit-tests the indent markers from the ruler's current scale. BoundsAt turns a
 * position into a rectangle that the base class stores; Draw and MovesPartner both read the stored
 * one, so what is drawn and what is hit agree. A press aims the dragger held by the ruler at this
 * marker and returns it as the listener.
 */
#include "FolioText/Ruler/KVRulerMarginMarker.h"

#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "FolioText/Ruler/KVMarginMarkerDragger.h"
#include "FolioText/Ruler/KVRuler.h"
#include "FolioText/Ruler/KVRulerGlyphs.h"
#include "FolioText/Ruler/KVRulerScale.h"

namespace {

using KVRulerGlyphs::kMarkerHeight;
using KVRulerGlyphs::kMarkerWidth;

constexpr int kFirstLineTopPoints = 5;  // below the content band's top
constexpr int kIndentTopPoints = 2;     // below the content band's bottom
constexpr int kBoxBottomGap = 3;        // the left marker's box ends this far above its bottom

}  // namespace

KVRulerMarginMarker::KVRulerMarginMarker(KVRuler& ruler, Kind kind, KVRulerMarginMarker* partner)
    : KVRulerObject(ruler, kind), mPartner(partner) {}

KVMouseListener* KVRulerMarginMarker::MouseDown(KVMouseEvent& event) {
    KVRuler* ruler = GetRuler();
    if (!ruler) return nullptr;
    KVMarginMarkerDragger& dragger = ruler->GetMarginMarkerDragger();
    dragger.Target(*this, MovesPartner(event.GetLocation()));
    return &dragger;
}

bool KVRulerMarginMarker::MovesPartner(const KVGenericPoint<int>& point) const {
    // A null partner, or a marker that is its own partner, leaves nothing separate to take along.
    if (GetKind() != kLeftIndent || !mPartner || mPartner == this) return false;
    const Rect bounds = GetBounds();
    const bool inPoint = point.x >= bounds.x && point.x < bounds.x + kMarkerWidth && point.y >= bounds.y &&
                         point.y < bounds.y + kMarkerHeight;
    return !inPoint;
}

void KVRulerMarginMarker::Draw(KVGraphics& graphics) {
    if (!IsPlaced()) return;
    const Rect bounds = GetBounds();
    const KVColor outline = IsGhost() ? KVRulerGlyphs::FrameGrey() : KVColor::Black;
    const KVRulerGlyphs::Pointing pointing =
        GetKind() == kFirstLineIndent ? KVRulerGlyphs::Pointing::kDown : KVRulerGlyphs::Pointing::kUp;
    KVRulerGlyphs::DrawMarkerShape(graphics, {bounds.x, bounds.y}, pointing, outline,
                                   KVRulerGlyphs::LightGrey());
    if (GetKind() != kLeftIndent) return;
    // The box starts on the last row of the pointed shape, so the two join. With bounds.y at 20
    // and a height of 14, boxTop is 27 and the box is 34 - 3 - 27 = 4 pixels high.
    const int boxTop = bounds.y + kMarkerHeight - 1;
    const Rect box{bounds.x, boxTop, bounds.width, bounds.Bottom() - kBoxBottomGap - boxTop};
    if (!box.IsEmpty()) graphics.DrawRect(box, KVPen(outline), KVBrush(KVRulerGlyphs::LightGrey()));
}

KVRulerObject::Rect KVRulerMarginMarker::BoundsAt(double inches) const {
    const KVRuler* ruler = GetRuler();
    if (!ruler) return {};
    const KVRulerScale& scale = ruler->GetScale();
    const Rect& content = scale.GetContentRect();
    // Half of 9 truncates to 4, which puts the middle column on the position: at 72 pixels per
    // inch, 1 inch gives x 68 and columns 68 to 76.
    const int x = scale.ToPixels(inches) - kMarkerWidth / 2;
    if (GetKind() == kFirstLineIndent)
        return {x, content.y + KVRulerScale::PointsToPixels(kFirstLineTopPoints) - kMarkerHeight,
                kMarkerWidth, kMarkerHeight};
    // Left and right markers share this top, so their points stand level; the left one's six extra
    // rows hang below.
    const int top = content.Bottom() + KVRulerScale::PointsToPixels(kIndentTopPoints) - kMarkerHeight;
    return {x, top, kMarkerWidth, GetKind() == kLeftIndent ? kLeftMarkerHeight : kMarkerHeight};
}
