/*
 * Draws a tab stop and places it from the ruler's scale, with the base class keeping the bounds
 * between the two. A press points the ruler's tab dragger at this tab and hands it back to follow
 * the mouse.
 */
#include "FolioText/Ruler/KVRulerTab.h"

#include "Common/Graphics/KVGraphics.h"
#include "FolioText/Ruler/KVRuler.h"
#include "FolioText/Ruler/KVRulerGlyphs.h"
#include "FolioText/Ruler/KVTabDragger.h"

KVRulerTab::KVRulerTab(KVRuler& ruler, int kind) : KVRulerObject(ruler, kind) {}

KVMouseListener* KVRulerTab::MouseDown(KVMouseEvent& /*event*/) {
    KVRuler* ruler = GetRuler();
    if (!ruler) return nullptr;
    KVTabDragger& dragger = ruler->GetTabDragger();
    dragger.Target(*this);
    return &dragger;
}

void KVRulerTab::Draw(KVGraphics& graphics) {
    if (!IsPlaced()) return;
    const Rect bounds = GetBounds();
    const KVColor color = IsGhost() ? KVRulerGlyphs::LightGrey() : KVColor::Black;
    // Adding half the width undoes the shift made in BoundsAt, so the stem straddles the stop's
    // pixel: at 108 the bounds start at 104 and the stem fills columns 107 and 108.
    KVRulerGlyphs::DrawTab(graphics, GetKind(), bounds.x + KVRulerGlyphs::kTabWidth / 2, bounds.y, color);
}

KVRulerObject::Rect KVRulerTab::BoundsAt(double inches) const {
    const KVRuler* ruler = GetRuler();
    if (!ruler) return {};
    const KVRulerScale& scale = ruler->GetScale();
    return {scale.ToPixels(inches) - KVRulerGlyphs::kTabWidth / 2,
            scale.GetContentRect().Bottom() - KVRulerGlyphs::kTabHeight, KVRulerGlyphs::kTabWidth,
            KVRulerGlyphs::kTabHeight};
}
