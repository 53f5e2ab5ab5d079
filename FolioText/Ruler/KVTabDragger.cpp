/*
 * Carries one tab drag from press to drop. Target must name the tab before BeginDrag, which makes
 * the copy whose existence marks a drag as running. During the drag only the copy's position
 * changes, while the tab keeps the old one, so EndDrag can compare the two and hand any difference
 * to ApplyDrop for the client's text.
 */
#include "FolioText/Ruler/KVTabDragger.h"

#include "Common/Core/KVUnitConversion.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Ruler/KVRuler.h"
#include "FolioText/Ruler/KVRulerClient.h"
#include "FolioText/Ruler/KVRulerTab.h"

namespace {

constexpr std::int32_t kClearedStop = 0;

}  // namespace

KVTabDragger::KVTabDragger(KVRuler& ruler) : mRuler(ruler) {}

KVTabDragger::~KVTabDragger() = default;

void KVTabDragger::Target(KVRulerTab& tab) {
    mTab = &tab;
}

void KVTabDragger::BeginDrag() {
    if (!mTab) return;
    mRuler.BeginDragSession();
    mCopy = std::make_unique<KVRulerTab>(mRuler, mTab->GetKind());
    // The copy starts where the tab is, so a press without a move leaves both positions equal and
    // EndDrag writes nothing.
    mCopy->SetPosition(mTab->GetPosition());
    mTab->SetGhost(true);
    if (mTab->IsPlaced()) mRuler.ShowGuideAt(mTab->GetPosition());
}

void KVTabDragger::Drag(KVMouseEvent& event) {
    if (!mCopy) return;
    const KVGenericPoint<int> point = event.GetLocation();
    const KVGenericRect<int> rect = mRuler.GetRulerRect();
    // Only the height decides whether the tab is off the ruler, and the bottom edge itself counts
    // as off. A pointer beyond the left or right end is left to SnapInside.
    if (point.y < rect.y || point.y >= rect.Bottom()) {
        if (mCopy->IsPlaced()) mRuler.HideGuide();
        mCopy->SetPosition(KVRulerObject::kNotPlaced);
    } else {
        const double position = mRuler.GetScale().SnapInside(point.x);
        // Leaving the ruler set the copy to kNotPlaced, so coming back counts as a change and
        // shows the guide again.
        if (position != mCopy->GetPosition()) {
            mCopy->SetPosition(position);
            mRuler.ShowGuideAt(position);
        }
    }
    mRuler.Invalidate();
}

void KVTabDragger::EndDrag() {
    if (!mCopy || !mTab) return;
    mRuler.HideGuide();
    const double from = mTab->GetPosition();
    const double to = mCopy->GetPosition();
    if (to != from) {
        ApplyDrop(from, to, mTab->GetKind());
        mTab->SetPosition(to);
    }
    mTab->SetGhost(false);
    mCopy.reset();
    mTab = nullptr;
    mRuler.EndDragSession();
}

void KVTabDragger::Cancel() {
    // Without a running drag this only forgets the target.
    if (mCopy) {
        mRuler.HideGuide();
        mCopy.reset();
        if (mTab) mTab->SetGhost(false);
    }
    mTab = nullptr;
}

void KVTabDragger::ApplyDrop(double from, double to, int kind) {
    KVRulerClient* client = mRuler.GetClient();
    if (!client) return;
    const bool wasPlaced = from != KVRulerObject::kNotPlaced;
    const bool placed = to != KVRulerObject::kNotPlaced;
    if (!wasPlaced && !placed) return;
    // From 1.0 to 2.0 inches is a move, from 1.0 to kNotPlaced a removal, and from kNotPlaced to
    // 2.0 an addition.
    const int undoType = !placed     ? KVRuler::kTabRemovedUndo
                         : wasPlaced ? KVRuler::kTabMovedUndo
                                     : KVRuler::kTabAddedUndo;
    // Opened after the early returns, so a drop that changes nothing makes no step, and kept open
    // over both calls below, so a move is undone as a whole.
    const KVUndoScope step(client->GetRulerUndoable(), undoType);
    const KVSelectionRangeSpec selection;
    if (wasPlaced)
        client->SetTabStop({KVUnitConversion::InchesToPoints(from), kClearedStop, true}, selection);
    if (placed) client->SetTabStop({KVUnitConversion::InchesToPoints(to), kind, true}, selection);
}
