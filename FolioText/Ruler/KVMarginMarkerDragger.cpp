/*
 * Turns a press on an indent marker into new paragraph indents for the selection. Target picks the
 * marker, BeginDrag opens a drag session on the ruler, makes the moving copy and reads the
 * paragraph format, Drag moves the copy, and EndDrag writes the result through the ruler's client
 * and closes the session. BeginDrag does nothing without a target, Drag and EndDrag nothing
 * without a copy. Marker positions are in inches, the format's indents in points.
 */
#include "FolioText/Ruler/KVMarginMarkerDragger.h"

#include <algorithm>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Ruler/KVRuler.h"
#include "FolioText/Ruler/KVRulerClient.h"
#include "FolioText/Ruler/KVRulerMarginMarker.h"

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMinimumGap = 1.0;  // inches between the right indent and the others

using Marker = KVRulerMarginMarker;

}  // namespace

KVMarginMarkerDragger::KVMarginMarkerDragger(KVRuler& ruler) : mRuler(ruler) {}

KVMarginMarkerDragger::~KVMarginMarkerDragger() = default;

void KVMarginMarkerDragger::Target(KVRulerMarginMarker& marker, bool partnerMoves) {
    mMarker = &marker;
    // The first-line marker is its own partner, so the last test keeps it from being dragged as a
    // pair with itself.
    mPartnerMoves = partnerMoves && marker.GetPartner() && marker.GetPartner() != &marker;
}

void KVMarginMarkerDragger::BeginDrag() {
    if (!mMarker) return;
    // Opened first, so that ruler updates arriving during the drag wait instead of putting the
    // markers back.
    mRuler.BeginDragSession();
    const auto copyOf = [this](const Marker& marker) {
        auto copy = std::make_unique<Marker>(mRuler, static_cast<Marker::Kind>(marker.GetKind()),
                                             marker.GetPartner());
        copy->SetPosition(marker.GetPosition());
        return copy;
    };
    mCopy = copyOf(*mMarker);
    mMarker->SetGhost(true);
    if (mPartnerMoves) {
        mPartner = mMarker->GetPartner();
        mPartnerCopy = copyOf(*mPartner);
        mPartner->SetGhost(true);
    }
    mRuler.ShowGuideAt(mMarker->GetPosition());
    if (KVRulerClient* client = mRuler.GetClient()) mSpec = client->GetParagraphSpec(KVSelectionRangeSpec());
}

double KVMarginMarkerDragger::Limit(double position) const {
    const double left = mSpec.GetLeftIndent() / kPointsPerInch;
    const double right = mSpec.GetRightIndent() / kPointsPerInch;
    const double first = mSpec.GetFirstIndent() / kPointsPerInch;
    switch (mMarker->GetKind()) {
        case Marker::kFirstLineIndent:
            position = std::min(position, right - kMinimumGap);
            break;
        case Marker::kRightIndent:
            // The first indent counts from the left one: with left 72 and first 36 the right
            // marker stops at max(1 + 1, 1 + 0.5 + 1) = 2.5 inches. With a negative first indent
            // the left indent decides.
            position = std::max({position, left + kMinimumGap, left + first + kMinimumGap});
            break;
        default:
            position = std::min(position, right - kMinimumGap);
            // The first line travels along, so its offset must fit too: right 432 and first 36
            // hold the left marker at 6 - 1 - 0.5 = 4.5 inches.
            if (mPartnerMoves && mSpec.GetFirstIndent() >= 1)
                position = std::min(position, right - kMinimumGap - first);
            break;
    }
    return mRuler.GetScale().Limit(position);
}

void KVMarginMarkerDragger::Drag(KVMouseEvent& event) {
    if (!mCopy) return;
    // Snapping comes before limiting, so a copy held at a limit may stand off the sixteenths.
    const double position = Limit(KVRulerScale::Snap(mRuler.GetScale().ToInches(event.GetLocation().x)));
    if (position != mCopy->GetPosition()) {
        const double shift = position - mCopy->GetPosition();
        mCopy->SetPosition(position);
        if (mPartnerCopy) mPartnerCopy->SetPosition(mPartnerCopy->GetPosition() + shift);
        mRuler.ShowGuideAt(position);
    }
    mRuler.Invalidate();
}

KVParagraphDesc KVMarginMarkerDragger::MakeDesc(double from, double to) const {
    using KVUnitConversion::InchesToPoints;
    switch (mMarker->GetKind()) {
        case Marker::kRightIndent:
            return KVParagraphDesc::MakeRightIndent(InchesToPoints(to));
        case Marker::kFirstLineIndent:
            // The format stores the first indent relative to the left one: a marker dropped at 1.5
            // inches with left 72 gives 108 - 72 = 36.
            return KVParagraphDesc::MakeFirstIndent(InchesToPoints(to) - mSpec.GetLeftIndent());
        default: {
            // Example: the left marker goes from 1 to 1.5 inches with a first indent of 36. Alone
            // it gives 72 + 36 - 108 = 0; with the partner copy now at 2 inches the first indent
            // stays 36.
            KVParagraphDesc desc = KVParagraphDesc::MakeLeftIndent(InchesToPoints(to));
            // Without the first-line marker the first line stays where it was.
            const int first = mPartnerCopy
                                  ? InchesToPoints(mPartnerCopy->GetPosition() - to)
                                  : static_cast<int>(kPointsPerInch * from) + mSpec.GetFirstIndent() -
                                        static_cast<int>(kPointsPerInch * to);
            desc.SetFirstIndent(first);
            return desc;
        }
    }
}

void KVMarginMarkerDragger::EndDrag() {
    if (!mCopy || !mMarker) return;
    mRuler.HideGuide();
    const double from = mMarker->GetPosition();
    const double to = mCopy->GetPosition();
    if (to != from) {
        const KVParagraphDesc desc = MakeDesc(from, to);
        mMarker->SetPosition(to);
        if (mPartner && mPartnerCopy) mPartner->SetPosition(mPartnerCopy->GetPosition());
        if (KVRulerClient* client = mRuler.GetClient()) {
            const KVUndoScope step(client->GetRulerUndoable(), KVRuler::kIndentsUndo);
            client->SetParagraphDesc(desc, KVSelectionRangeSpec());
        }
    }
    // Copies and ghosts go before the session closes, because closing it makes the ruler read the
    // format back and place the markers by it.
    Finish();
    mRuler.EndDragSession();
}

void KVMarginMarkerDragger::Cancel() {
    // The ruler's session count is left as it is; KVRuler::CancelDrags resets it.
    if (mCopy) mRuler.HideGuide();
    Finish();
}

void KVMarginMarkerDragger::Finish() {
    // The markers must still exist here, so the ruler cancels before it destroys them. Clearing
    // mMarker makes the next drag need a new Target.
    if (mMarker) mMarker->SetGhost(false);
    if (mPartner) mPartner->SetGhost(false);
    mCopy.reset();
    mPartnerCopy.reset();
    mMarker = nullptr;
    mPartner = nullptr;
    mPartnerMoves = false;
}
