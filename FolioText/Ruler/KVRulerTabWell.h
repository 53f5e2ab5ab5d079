#pragma once
// KVRulerTabWell: the box at the ruler's left end that gives new tabs their kind.

#include "FolioText/Ruler/KVRulerObject.h"

// Its kind is the kind of tab a press in the empty tab area makes, starting with a left tab; a
// click on the well steps through left, centre, right and decimal and round again. It is placed
// by the ruler's layout rather than by a position.
class KVRulerTabWell : public KVRulerObject {
public:
    static constexpr int kWidth = 14;
    static constexpr int kLeftGap = 4;  // pixels from the ruler's left end

    explicit KVRulerTabWell(KVRuler& ruler);

    // Steps the kind and redraws; takes no drag.
    KVMouseListener* MouseDown(KVMouseEvent& event) override;
    // A framed, bevelled grey box with the glyph of its kind.
    void Draw(KVGraphics& graphics) override;
    // Lays the well over the content band's height at the left end of the scale.
    void Relocate() override;

protected:
    Rect BoundsAt(double inches) const override;
};
