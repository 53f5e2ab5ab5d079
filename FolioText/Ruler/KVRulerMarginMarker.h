#pragma once
// KVRulerMarginMarker: one of the three indent markers of the ruler.

#include "FolioText/Ruler/KVRulerObject.h"

// The left-indent, right-indent or first-line marker. The first-line marker points down from
// the top of the content band; the left and right markers point up from its bottom, the left one
// with a box under its point: a press on the box moves the first-line marker with it. Every
// marker knows the first-line marker as its partner. A press hands the ruler's marker dragger
// over to it.
class KVRulerMarginMarker : public KVRulerObject {
public:
    enum Kind : int { kLeftIndent = 0, kRightIndent = 1, kFirstLineIndent = 2 };
    static constexpr int kLeftMarkerHeight = 14;

    // The partner may be null while the first-line marker itself is made.
    KVRulerMarginMarker(KVRuler& ruler, Kind kind, KVRulerMarginMarker* partner);

    KVMouseListener* MouseDown(KVMouseEvent& event) override;
    // Black with a light grey inside; a ghost outlined in a lighter grey.
    void Draw(KVGraphics& graphics) override;

    KVRulerMarginMarker* GetPartner() const { return mPartner; }
    void SetPartner(KVRulerMarginMarker* partner) { mPartner = partner; }
    // Whether a press at the point (inside the bounds) also moves the first-line marker: on the
    // left-indent marker's box, below its pointed part.
    bool MovesPartner(const KVGenericPoint<int>& point) const;

protected:
    // 9 wide with its point at truncate(ppi × position); 8 high (14 for the left marker).
    Rect BoundsAt(double inches) const override;

private:
    KVRulerMarginMarker* mPartner;
};
