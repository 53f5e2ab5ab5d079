/*
 * Records deletions, moves them with the text's edits and answers range queries from one vector
 * sorted by position. Read sorts what it loads, AddDeletionRun inserts in place and
 * AdjustPositions keeps the order, because insertion and the queries through RunsIn bisect the
 * vector. Runs hold only revision ids, so the two highest-set queries ask the lookup for each id's
 * place among the sets.
 */
#include "script/Revisions/KVDeletionMgr.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "script/Revisions/KVRevisionIndexLookup.h"

namespace {

// kAnyRevision equals KVDeletionRun::kNoRevision (-1), so asking for -1 matches every run, not
// just those without a set.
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
    // The lookups bisect mRuns, so the order in the record is not relied on.
    Sort();
}

void KVDeletionMgr::Write(KVOStream& stream) {
    // Drops repeats from the live runs too, not just from the record.
    RemoveDuplicates();
    KVStreamObjectVector<KVDeletionRun> vector(mRuns);
    vector.Write(stream);
}

void KVDeletionMgr::AddDeletionRun(std::int32_t revisionID, int position) {
    const KVDeletionRun run(position, revisionID);
    const auto at = std::lower_bound(mRuns.begin(), mRuns.end(), run);
    for (auto it = at; it != mRuns.end() && it->GetPosition() == position; ++it)
        if (it->IsSameAs(run)) return;
    // The new run goes ahead of those already at its position: adding id 4 where ids 2 and 3 stand
    // gives 4, 2, 3.
    mRuns.insert(at, run);
}

void KVDeletionMgr::AdjustPositions(int delta, int position) {
    if (delta == 0) return;
    // With delta -3 at position 10 this is 13: a run at 12 folds onto 10, one at 13 moves to 10
    // and one at 15 to 12.
    const int removedEnd = delta < 0 ? position - delta : position;
    // Only runs after the position move; inserted text shifts them all alike, deleted text folds
    // those inside it onto the position, which keeps them sorted either way.
    const auto first =
        std::upper_bound(mRuns.begin(), mRuns.end(), position,
                         [](int at, const KVDeletionRun& run) { return at < run.GetPosition(); });
    for (auto run = first; run != mRuns.end(); ++run) {
        if (delta > 0 || run->GetPosition() >= removedEnd)
            run->SetPosition(run->GetPosition() + delta);
        else
            run->SetPosition(position);
    }
}

bool KVDeletionMgr::RemoveRunsInRange(std::int32_t revisionID, KVGenericRange<int> range) {
    const auto removed = std::remove_if(mRuns.begin(), mRuns.end(), [&](const KVDeletionRun& run) {
        return StartsIn(run, range) && Matches(run, revisionID);
    });
    // Taken before the erase, which invalidates the iterator.
    const bool any = removed != mRuns.end();
    mRuns.erase(removed, mRuns.end());
    return any;
}

namespace {

// The runs with start <= position < end, found by their order.
std::pair<KVDeletionMgr::Runs::const_iterator, KVDeletionMgr::Runs::const_iterator> RunsIn(
    const KVDeletionMgr::Runs& runs, int start, int end) {
    const auto byPosition = [](const KVDeletionRun& run, int at) { return run.GetPosition() < at; };
    const auto from = std::lower_bound(runs.begin(), runs.end(), start, byPosition);
    // The std::max turns a reversed range into an empty one, as this search starts at from.
    const auto to = std::lower_bound(from, runs.end(), std::max(start, end), byPosition);
    return {from, to};
}

}  // namespace

int KVDeletionMgr::GetHighestRevisionIndex(const KVRevisionIndexLookup& revisions,
                                           KVGenericRange<int> range) const {
    int highest = -1;
    const auto [from, to] = RunsIn(mRuns, range.start, range.end);
    for (auto run = from; run != to; ++run)
        highest = std::max(highest, revisions.GetRevisionIndex(run->GetRevisionID()));
    return highest;
}

std::int32_t KVDeletionMgr::GetHighestRevisionID(const KVRevisionIndexLookup& revisions,
                                                 KVGenericRange<int> range) const {
    int highest = -1;
    std::int32_t id = -1;
    // The end + 1 below would overflow at the int maximum, so such a range answers -1, as a
    // reversed one does.
    if (range.end < range.start || range.end == std::numeric_limits<int>::max()) return id;
    const auto [from, to] = RunsIn(mRuns, range.start, range.end + 1);
    for (auto run = from; run != to; ++run) {
        const int index = revisions.GetRevisionIndex(run->GetRevisionID());
        // The strict comparison keeps the first run among equals and never lets an unknown set's
        // -1 win.
        if (index > highest) {
            highest = index;
            id = run->GetRevisionID();
        }
    }
    return id;
}

bool KVDeletionMgr::FindRun(std::int32_t revisionID, KVGenericRange<int> range) const {
    const int end = range.end == range.start ? range.start + 1 : range.end;
    const auto [from, to] = RunsIn(mRuns, range.start, end);
    return std::any_of(from, to, [revisionID](const KVDeletionRun& run) { return Matches(run, revisionID); });
}

void KVDeletionMgr::Sort() {
    // Stable, so runs that share a position keep their relative order.
    std::stable_sort(mRuns.begin(), mRuns.end());
}

void KVDeletionMgr::RemoveDuplicates() {
    const auto last =
        std::unique(mRuns.begin(), mRuns.end(),
                    [](const KVDeletionRun& a, const KVDeletionRun& b) { return a.IsSameAs(b); });
    mRuns.erase(last, mRuns.end());
}
