#include "script/Revisions/KVSPRevisionEditTracker.h"

#include <algorithm>
#include <utility>

#include "Common/Core/KVClock.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

void KVSPRevisionEditTracker::TrackEdit(int position, int delta) {
    FollowEdit(position, delta);
    if (!mText.GetTextData().GetRevisionMgr().GetRevisionMode()) return;
    if (delta < 0 && !IsUndoRunning()) RecordDeletion(position);
    QueueCheck(position, delta);
}

// An undo or redo takes text out to give back what was there before: the writer deleted
// nothing, and the step puts back the deleted-text runs of its moment itself.
bool KVSPRevisionEditTracker::IsUndoRunning() const {
    KVScript* script = mText.GetScript();
    const KVUndoMgr* undo = script ? script->GetUndoMgr() : nullptr;
    return undo && undo->GetRunningUndo() != nullptr;
}

// A script whose revision list is still empty has no set to charge the deletion to.
void KVSPRevisionEditTracker::RecordDeletion(int position) {
    KVDeletionMgr* deletions = mText.GetDeletionMgr();
    const KVRevisionObject* active = mText.GetTextData().GetRevisionMgr().GetActiveRevision();
    if (!deletions || !active) return;
    deletions->AddDeletionRun(active->GetID(), position);
    mDeletedAt.push_back(position);
}

// As deleted-text runs follow edits: after the edit's position they move, inside deleted text they
// collapse onto it.
void KVSPRevisionEditTracker::FollowEdit(int position, int delta) {
    for (int& at : mDeletedAt)
        if (at > position) at = delta < 0 ? std::max(position, at + delta) : at + delta;
}

void KVSPRevisionEditTracker::ReportDeletionLines() {
    if (mDeletedAt.empty()) return;
    const std::vector<int> positions = std::exchange(mDeletedAt, {});
    const int length = mText.GetTextLength();
    constexpr auto kEngineOrigin = KVFolioText::RectOrigin::kView;
    constexpr auto kPoints = KVFolioText::RectUnits::kDocument;
    for (const int position : positions) {
        const int at = std::clamp(position, 0, length);
        const KVGenericRect<int> before =
            mText.GetLineRect(kEngineOrigin, kPoints, KVRangeSpec(std::max(at - 1, 0)));
        const KVGenericRect<int> holding = mText.GetLineRect(kEngineOrigin, kPoints, KVRangeSpec(at));
        mText.OnLinesChanged(std::min(before.y, holding.y),
                             std::max(before.y + before.height, holding.y + holding.height));
    }
}

// Checks queued before follow the edit, as deleted-text runs do.
void KVSPRevisionEditTracker::QueueCheck(int position, int delta) {
    for (Check& check : mChecks) {
        if (check.position <= position) continue;
        check.position = delta < 0 ? std::max(position, check.position + delta) : check.position + delta;
    }
    mChecks.push_back({position, delta});
    KVTimeHandler::Schedule(&mText, KVClock::Now());
}

// Scheduling the checks replaced a redraw that may still be waiting: it is scheduled again.
bool KVSPRevisionEditTracker::RunChecks() {
    if (mChecks.empty()) return false;
    const std::vector<Check> checks = std::move(mChecks);
    mChecks.clear();
    const std::uint64_t now = KVClock::Now();
    if (std::any_of(checks.begin(), checks.end(), [this](const Check& c) { return DiffersInRevision(c); }))
        mRedrawDue = now + kRedrawDelay;
    if (mRedrawDue != 0) KVTimeHandler::Schedule(&mText, std::max(now, mRedrawDue));
    return true;
}

// The character at the edit and the one delta before it (after it, for an insertion).
bool KVSPRevisionEditTracker::DiffersInRevision(const Check& check) {
    const int length = mText.GetTextLength();
    const int at = std::min(check.position, length);
    const int other = std::min(std::max(0, check.position + check.delta), length);
    return GetRevisionStyleAt(at) != GetRevisionStyleAt(other);
}

// The revision-set id the character at the offset is marked with (its custom style).
std::int32_t KVSPRevisionEditTracker::GetRevisionStyleAt(int offset) {
    return mText.GetFontDesc(KVRangeSpec(offset, offset + 1)).GetCustomStyle();
}
