// The screenplay text's part in revision tracking: deleted-text runs left by deletions, and the
// deferred redraw after edits between revision sets.

#include "script/Text/KVSPText.h"

#include <algorithm>

#include "Common/Core/KVClock.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"

void KVSPText::TrackRevisedEdit(int position, int delta) {
    if (!mTextData->GetRevisionMgr().GetRevisionMode()) return;
    if (delta < 0) RecordDeletion(position);
    QueueRevisionCheck(position, delta);
}

// A script whose revision list is still empty has no set to charge the deletion to.
void KVSPText::RecordDeletion(int position) {
    KVDeletionMgr* deletions = GetDeletionMgr();
    const KVRevisionObject* active = mTextData->GetRevisionMgr().GetActiveRevision();
    if (!deletions || !active) return;
    deletions->AddDeletionRun(active->GetID(), position);
}

// Checks queued before follow the edit, as deleted-text runs do.
void KVSPText::QueueRevisionCheck(int position, int delta) {
    for (RevisionCheck& check : mRevisionChecks) {
        if (check.position <= position) continue;
        check.position = delta < 0 ? std::max(position, check.position + delta) : check.position + delta;
    }
    mRevisionChecks.push_back({position, delta});
    KVTimeHandler::Schedule(this, KVClock::Now());
}

// Scheduling the checks replaced a redraw that may still be waiting: it is scheduled again.
bool KVSPText::RunRevisionChecks() {
    if (mRevisionChecks.empty()) return false;
    const std::vector<RevisionCheck> checks = std::move(mRevisionChecks);
    mRevisionChecks.clear();
    const std::uint64_t now = KVClock::Now();
    if (std::any_of(checks.begin(), checks.end(),
                    [this](const RevisionCheck& c) { return DiffersInRevision(c); }))
        mRevisionRedrawDue = now + kRevisionRedrawDelay;
    if (mRevisionRedrawDue != 0) KVTimeHandler::Schedule(this, std::max(now, mRevisionRedrawDue));
    return true;
}

// The character at the edit and the one delta before it (after it, for an insertion).
bool KVSPText::DiffersInRevision(const RevisionCheck& check) {
    const int length = GetTextLength();
    const int at = std::min(check.position, length);
    const int other = std::min(std::max(0, check.position + check.delta), length);
    return GetRevisionStyleAt(at) != GetRevisionStyleAt(other);
}

// The revision-set id the character at the offset is marked with (its custom style).
std::int32_t KVSPText::GetRevisionStyleAt(int offset) {
    return GetFontDesc(KVRangeSpec(offset, offset + 1)).GetCustomStyle();
}
