#pragma once
// KVRulerTab: a tab stop shown on the ruler.

#include "FolioText/Ruler/KVRulerObject.h"

// A tab glyph of its kind (KVStyleRunInfo's tab types: 1 left, 2 centre, 3 right, 4 decimal)
// standing on the bottom of the tab area, its top centre at the stop's position. A press on it
// hands the ruler's tab dragger over to it.
class KVRulerTab : public KVRulerObject {
public:
    KVRulerTab(KVRuler& ruler, int kind);

    KVMouseListener* MouseDown(KVMouseEvent& event) override;
    // Black; a ghost in light grey.
    void Draw(KVGraphics& graphics) override;

protected:
    // 8 × 6 with its top centre at truncate(ppi × position), its bottom on the tab area's.
    Rect BoundsAt(double inches) const override;
};
