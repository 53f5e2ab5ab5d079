#include "script/Revisions/KVDeletionMgr.h"

#include <algorithm>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "script/Revisions/KVRevisionIndexLookup.h"

namespace {

bool Matches(const KVDeletionRun& run, std::int32_t revisionID) {
    return revisionID == KVDeletionMgr::kAnyRevision || run.GetRevisionID() == revisionID;
}

bool StartsIn(const KVDeletionRun& run, KVGenericRange<int> range) {
    return range.start <= run.GetPosition() && run.GetPosition() < range.end;
}

}  // namespace

void KVDeletionMgr::Read(KVIStream& stream) {
    // Read apart first, so that damage further on changes nothing.
    Runs runs;
    KVStreamObjectVector<KVDeletionRun> vector(runs);
    vector.Read(stream);
    mRuns = std::move(runs);
    Sort();
}

void KVDeletionMgr::Write(KVOStream& stream) {
    RemoveDuplicates();
    KVStreamObjectVector<KVDeletionRun> vector(mRuns);
    vector.Write(stream);
}

void KVDeletionMgr::AddDeletionRun(std::int32_t revisionID, int position) {
    const KVDeletionRun run(position, revisionID);
    const auto at = std::lower_bound(mRuns.begin(), mRuns.end(), run);
    for (auto it = at; it != mRuns.end() && it->GetPosition() == position; ++it)
        if (it->IsSameAs(run)) return;
    mRuns.insert(at, run);
}

void KVDeletionMgr::AdjustPositions(int delta, int position) {
    const int removedEnd = delta < 0 ? position - delta : position;
    for (KVDeletionRun& run : mRuns) {
        if (run.GetPosition() <= position) continue;
        if (delta >= 0 || run.GetPosition() >= removedEnd)
            run.SetPosition(run.GetPosition() + delta);
        else
            run.SetPosition(position);
    }
    Sort();
}

bool KVDeletionMgr::RemoveRunsInRange(std::int32_t revisionID, KVGenericRange<int> range) {
    const auto removed = std::remove_if(mRuns.begin(), mRuns.end(), [&](const KVDeletionRun& run) {
        return StartsIn(run, range) && Matches(run, revisionID);
    });
    const bool any = removed != mRuns.end();
    mRuns.erase(removed, mRuns.end());
    return any;
}

int KVDeletionMgr::GetHighestRevisionIndex(const KVRevisionIndexLookup& revisions,
                                           KVGenericRange<int> range) const {
    int highest = -1;
    for (const KVDeletionRun& run : mRuns)
        if (StartsIn(run, range))
            highest = std::max(highest, revisions.GetRevisionIndex(run.GetRevisionID()));
    return highest;
}

void KVDeletionMgr::Sort() {
    std::stable_sort(mRuns.begin(), mRuns.end());
}

void KVDeletionMgr::RemoveDuplicates() {
    const auto last =
        std::unique(mRuns.begin(), mRuns.end(),
                    [](const KVDeletionRun& a, const KVDeletionRun& b) { return a.IsSameAs(b); });
    mRuns.erase(last, mRuns.end());
}
