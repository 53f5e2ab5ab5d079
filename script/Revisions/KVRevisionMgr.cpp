/*
 * Keeps a script's ordered list of revision sets and answers questions about it by position or by
 * id. The two do not mix: a position is an index into the list and decides which set is later,
 * while an id is what a set itself carries. The stored active index may point outside the list, so
 * the const lookups check it and answer null, and only the non-const GetActiveIndex repairs it.
 * Reading and writing use the same field order, which has to stay in step.
 */
#include "script/Revisions/KVRevisionMgr.h"

#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"

void KVRevisionMgr::Read(KVIStream& stream) {
    // Read apart first, so that damage further on changes nothing.
    std::int32_t version = kVersion;
    bool mode = mRevisionMode;
    std::int32_t active = mActiveIndex;
    Revisions revisions = mRevisions;
    // The record fills the local copy, which is why the copy can be moved into the member once the
    // display settings have been read too.
    KVStreamObjectVector<KVRevisionObject> record(revisions);
    stream >> KVNamedValue(version, "Version") >> KVNamedValue(mode, "RevisionMode") >>
        KVNamedValue(active, "ActiveIndex") >> KVNamedValue(record, "Revisions");
    // Starting from the current settings is what lets a version-1 record, which skips the block
    // below, store them back unchanged.
    bool pageColor = mShowPageColor;
    bool allSets = mShowAllSets;
    bool allMarks = mShowAllMarks;
    std::int32_t shown = mRevisionsShown;
    std::int32_t location = mMarkLocation;
    if (version >= 2) {
        stream >> KVNamedValue(pageColor, "ShowPageColor") >> KVNamedValue(allSets, "ShowAllSets") >>
            KVNamedValue(allMarks, "ShowAllMarks") >> KVNamedValue(shown, "RevisionsShown") >>
            KVNamedValue(location, "Location");
        // Only 0 to 2 are known choices, so a stored 7 or -1 falls back to kShowActive.
        if (shown < kShowActive || shown > kShowAll) shown = kShowActive;
    }
    mRevisionMode = mode;
    // Taken as read, without a range check; GetActiveIndex corrects it on first non-const use.
    mActiveIndex = active;
    mRevisions = std::move(revisions);
    mShowPageColor = pageColor;
    mShowAllSets = allSets;
    mShowAllMarks = allMarks;
    mRevisionsShown = shown;
    mMarkLocation = location;
}

void KVRevisionMgr::Write(KVOStream& stream) {
    std::int32_t version = kVersion;
    KVStreamObjectVector<KVRevisionObject> record(mRevisions);
    stream << KVNamedValue(version, "Version") << KVNamedValue(mRevisionMode, "RevisionMode")
           << KVNamedValue(mActiveIndex, "ActiveIndex") << KVNamedValue(record, "Revisions");
    std::int32_t shown = mRevisionsShown;
    std::int32_t location = mMarkLocation;
    stream << KVNamedValue(mShowPageColor, "ShowPageColor") << KVNamedValue(mShowAllSets, "ShowAllSets")
           << KVNamedValue(mShowAllMarks, "ShowAllMarks") << KVNamedValue(shown, "RevisionsShown")
           << KVNamedValue(location, "Location");
}

int KVRevisionMgr::GetActiveIndex() {
    if (mActiveIndex >= 0 && mActiveIndex < static_cast<int>(mRevisions.size())) return mActiveIndex;
    // With three sets a stored 5 simply becomes 0; only an empty list is added to, so no pointer
    // to an existing set can be invalidated here.
    if (mRevisions.empty()) mRevisions.emplace_back("Red", KVColor::Red, 1);
    mActiveIndex = 0;
    return 0;
}

const KVRevisionObject* KVRevisionMgr::GetActiveRevision() const {
    const bool inRange = mActiveIndex >= 0 && mActiveIndex < static_cast<int>(mRevisions.size());
    return inRange ? &mRevisions[static_cast<std::size_t>(mActiveIndex)] : nullptr;
}

KVRevisionObject* KVRevisionMgr::GetActiveRevision() {
    return const_cast<KVRevisionObject*>(std::as_const(*this).GetActiveRevision());
}

const KVRevisionObject* KVRevisionMgr::GetRevisionAt(int index) const {
    const bool inRange = index >= 0 && index < static_cast<int>(mRevisions.size());
    return inRange ? &mRevisions[static_cast<std::size_t>(index)] : nullptr;
}

KVRevisionObject* KVRevisionMgr::GetRevisionAt(int index) {
    return const_cast<KVRevisionObject*>(std::as_const(*this).GetRevisionAt(index));
}

std::int32_t KVRevisionMgr::GetRevisionID(int index) const {
    const KVRevisionObject* revision = GetRevisionAt(index);
    return revision ? revision->GetID() : KVRevisionObject::kNoID;
}

int KVRevisionMgr::FindRevisionIndex(std::int32_t id) const {
    for (std::size_t i = 0; i < mRevisions.size(); ++i)
        if (mRevisions[i].GetID() == id) return static_cast<int>(i);
    return -1;
}

// Later means further down the list, not a higher id: with ids 1, 4, 2 in order, asking for 4 and
// 2 answers 2. An id that names no set is passed over, so the other one wins.
std::int32_t KVRevisionMgr::GetLaterRevisionID(std::int32_t first, std::int32_t second) const {
    for (auto set = mRevisions.rbegin(); set != mRevisions.rend(); ++set)
        if (set->GetID() == first || set->GetID() == second) return set->GetID();
    return KVRevisionObject::kNoID;
}
