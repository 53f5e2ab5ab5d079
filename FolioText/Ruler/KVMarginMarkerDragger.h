#pragma once
// KVMarginMarkerDragger: drags an indent marker along the ruler.

#include <memory>

#include "Common/Events/KVMouseListener.h"
#include "Common/Text/KVParagraphSpec.h"

class KVParagraphDesc;
class KVRuler;
class KVRulerMarginMarker;

// Drags a copy of the pressed marker (and of the first-line marker when the left marker is taken
// by its box) while the markers themselves are drawn as ghosts and the text shows a guide line.
// The copy snaps to sixteenths of an inch and keeps the indents apart: the right indent at least
// an inch right of the left and first-line indents, the others at least an inch left of it, and
// all within the text area less half an inch at each end. The drop applies the new indents to
// the selection in one undo step (type 17); a drop where the drag began changes nothing. One
// per ruler; one drag at a time.
class KVMarginMarkerDragger : public KVMouseListener {
public:
    explicit KVMarginMarkerDragger(KVRuler& ruler);
    ~KVMarginMarkerDragger() override;
    KVMarginMarkerDragger(const KVMarginMarkerDragger&) = delete;
    KVMarginMarkerDragger& operator=(const KVMarginMarkerDragger&) = delete;

    // The marker the next drag moves, and whether the first-line marker moves with it.
    void Target(KVRulerMarginMarker& marker, bool partnerMoves);

    void BeginDrag() override;
    // Mouse location in ruler pixels.
    void Drag(KVMouseEvent& event) override;
    void EndDrag() override;
    // Ends a drag without changing the text (the ruler's objects are about to go).
    void Cancel();

    bool IsDragging() const { return mCopy != nullptr; }
    bool PartnerMoves() const { return mPartnerMoves; }

private:
    // The snapped position held by the indents read at the start of the drag.
    double Limit(double position) const;
    KVParagraphDesc MakeDesc(double from, double to) const;
    void Finish();

    KVRuler& mRuler;
    KVRulerMarginMarker* mMarker = nullptr;
    KVRulerMarginMarker* mPartner = nullptr;  // set while the first-line marker moves too
    std::unique_ptr<KVRulerMarginMarker> mCopy;
    std::unique_ptr<KVRulerMarginMarker> mPartnerCopy;
    bool mPartnerMoves = false;
    KVParagraphSpec mSpec;
};
