/*
 * Shows a bevelled box with a tab glyph whose kind changes at each press. The well has no position
 * in inches: Relocate takes its bounds straight from the ruler's scale, and Draw does not ask
 * whether it is placed.
 */
#include "FolioText/Ruler/KVRulerTabWell.h"

#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Ruler/KVRuler.h"
#include "FolioText/Ruler/KVRulerGlyphs.h"

namespace {

constexpr int kGlyphTop = 3;  // the glyph's gap below the well's top

}  // namespace

KVRulerTabWell::KVRulerTabWell(KVRuler& ruler) : KVRulerObject(ruler, KVStyleRunInfo::kLeftTab) {
    // The ruler must be able to give its scale by now, since the bounds are computed from it at
    // once.
    Relocate();
}

KVMouseListener* KVRulerTabWell::MouseDown(KVMouseEvent& /*event*/) {
    // The kinds run 1, 2, 3, 4 and back: 4 % 4 + 1 is 1.
    SetKind(GetKind() % KVStyleRunInfo::kDecimalTab + 1);
    if (KVRuler* ruler = GetRuler()) ruler->InvalidateRect(GetBounds());
    // The press is finished here, so there is no listener to follow a drag.
    return nullptr;
}

void KVRulerTabWell::Draw(KVGraphics& graphics) {
    const Rect bounds = GetBounds();
    if (bounds.IsEmpty()) return;
    graphics.DrawRect(bounds, KVPen(KVRulerGlyphs::FrameGrey()), KVBrush(KVRulerGlyphs::LightGrey()));
    // The bevel: a light edge at the top left, a dark one at the bottom right.
    const Rect inner{bounds.x + 1, bounds.y + 1, bounds.width - 2, bounds.height - 2};
    graphics.FillRect({inner.x, inner.y, inner.width, 1}, KVColor::White);
    graphics.FillRect({inner.x, inner.y, 1, inner.height}, KVColor::White);
    // Drawn after the light edges, the dark ones take the top right and bottom left corners they
    // share.
    graphics.FillRect({inner.x, inner.Bottom() - 1, inner.width, 1}, KVColor::Gray204());
    graphics.FillRect({inner.Right() - 1, inner.y, 1, inner.height}, KVColor::Gray204());
    KVRulerGlyphs::DrawTab(graphics, GetKind(), bounds.x + bounds.width / 2, bounds.y + kGlyphTop,
                           KVColor::Black);
}

void KVRulerTabWell::Relocate() {
    const KVRuler* ruler = GetRuler();
    if (!ruler) return;
    const KVRulerScale& scale = ruler->GetScale();
    const Rect area = scale.GetContentRect();
    SetBounds({scale.GetRulerRect().x + kLeftGap, area.y, kWidth, area.height});
    InvalidateBounds();
}

KVRulerObject::Rect KVRulerTabWell::BoundsAt(double /*inches*/) const {
    // Relocate is overridden and does not call this; the answer is simply the bounds already
    // stored.
    return GetBounds();
}
