/*
 * Works out which revision set a stretch of text or a page belongs to, as an index into the
 * manager's list where a higher index is a later set and -1 means none. A range takes the highest
 * index found among its style runs and its deletions; a page adds what its lock recorded and is
 * raised to the last full revision. Because -1 is below every real index, the partial answers
 * combine with a plain maximum. The page answer for a script without locked pages is kept in the
 * text's data and reused while nothing it was built from has changed.
 */
#include "script/Revisions/KVRevisionUtils.h"

#include <algorithm>
#include <utility>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "engine/document/TEDocumentSettings.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace KVRevisionUtils {

namespace {

// Revised text carries the id of its revision set as its custom style (0: none).
int HighestMarkedRevisionIndex(KVSPText& text, const KVRevisionMgr& revisions, KVGenericRange<int> range) {
    int highest = -1;
    // An empty or reversed range holds no runs, so it answers -1 without starting an iterator.
    if (range.end <= range.start) return highest;
    KVStyleRunIterator runs(text, KVRangeSpec(range));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        const int mark = run->GetCustomStyle();
        // Ids are turned into list positions before comparing, since their numbers say nothing
        // about order: ids 3 and 7 at positions 2 and 0 give 2. An id without a set yields -1 and
        // changes nothing.
        if (mark != 0) highest = std::max(highest, revisions.FindRevisionIndex(mark));
    }
    return highest;
}

}  // namespace

int GetHighestRevisionIndex(KVSPText& text, KVGenericRange<int> range) {
    const KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    int highest = HighestMarkedRevisionIndex(text, revisions, range);
    if (const KVDeletionMgr* deletions = text.GetDeletionMgr())
        highest = std::max(highest, deletions->GetHighestRevisionIndex(revisions, range));
    return highest;
}

namespace {

// The latest set marked or deleted on the page. A locked page keeps the set it was locked under;
// an inserted page ("A" page) of a locked script goes by the locked page it belongs to.
int MarkedPageRevisionIndex(KVSPText& text, int page) {
    KVGenericRange<int> range = text.ResolveRange(KVPageRangeSpec(page));
    // Put in order because the run search treats a reversed range as empty and would miss the
    // page's marks.
    if (range.end < range.start) std::swap(range.start, range.end);
    KVLockedPageMgr& locked = text.GetTextData().GetLockedPageMgr();
    int index = -1;
    // The text is searched when nothing is locked or a locked run starts with this page; otherwise
    // the locked page manager answers for the page.
    if (!locked.HasLockedPages() || locked.HasRunAt(range.start)) {
        index = GetHighestRevisionIndex(text, range);
        if (locked.HasLockedPages()) index = std::max(index, locked.GetRevisionIndexAt(range.start));
    } else {
        index = locked.GetPageRevisionIndex(page);
    }
    return index;
}

}  // namespace

// Only the id and the full-revision flag are copied, as these and the order of the sets are what
// decide a page's index; a new name or colour leaves a kept answer usable.
SetsState::SetsState(const KVRevisionMgr& revisions) : mKnown(true) {
    for (const KVRevisionObject& set : revisions.GetRevisions())
        mSets.emplace_back(set.GetID(), set.GetFullRevision());
}

bool SetsState::Matches(const KVRevisionMgr& revisions) const {
    const KVRevisionMgr::Revisions& sets = revisions.GetRevisions();
    // The known flag keeps a state never filled from matching an empty list of sets. The
    // comparison also fails when the number of sets differs.
    return mKnown && std::equal(mSets.begin(), mSets.end(), sets.begin(), sets.end(),
                                [](const std::pair<std::int32_t, bool>& kept, const KVRevisionObject& set) {
                                    return kept.first == set.GetID() && kept.second == set.GetFullRevision();
                                });
}

// Every page belongs at least to the last full revision.
int GetPageRevisionIndex(KVSPText& text, int page) {
    if (page < 0 || page >= text.GetPageCount(KVFolioText::PageLayout::kAsLaidOut)) return -1;
    const KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    // Answered afresh each time, because the kept answer records nothing about locks and could not
    // tell when they change.
    if (text.GetTextData().GetLockedPageMgr().HasLockedPages())
        return std::max(MarkedPageRevisionIndex(text, page), GetLastFullRevisionIndex(revisions));
    const KVDeletionMgr* deletionMgr = text.GetDeletionMgr();
    const std::size_t deletions = deletionMgr ? deletionMgr->GetDeletionRuns().size() : 0;
    const std::int64_t changes = TextEngine::GetChangeCount(text.GetEngineRef());
    const KVGenericRange<int> range = text.ResolveRange(KVPageRangeSpec(page));
    PageAnswer& last = text.GetTextData().GetPageAnswer();
    // One answer is kept, for the last page asked about, so alternating between two pages
    // recomputes each time. Anything new that influences the index must be added to this test and
    // to the stored answer below.
    if (last.page == page && last.range == range && last.changes == changes &&
        last.generation == text.GetEditGeneration() && last.length == text.GetTextLength() &&
        last.deletions == deletions && last.sets.Matches(revisions))
        return last.index;
    const int index = std::max(MarkedPageRevisionIndex(text, page), GetLastFullRevisionIndex(revisions));
    last = PageAnswer{
        changes, text.GetEditGeneration(), text.GetTextLength(), deletions, SetsState(revisions), page, range,
        index};
    return index;
}

int GetLastFullRevisionIndex(const KVRevisionMgr& revisions) {
    const KVRevisionMgr::Revisions& sets = revisions.GetRevisions();
    for (std::size_t i = sets.size(); i-- > 0;)
        if (sets[i].GetFullRevision()) return static_cast<int>(i);
    return -1;
}

bool PageHoldsCurrentRevisions(KVSPText& text, int page) {
    if (page < 0 || page >= text.GetPageCount(KVFolioText::PageLayout::kAsLaidOut)) return false;
    const int index = MarkedPageRevisionIndex(text, page);
    // The first test matters when there is no full revision: an unmarked page would otherwise pass
    // as -1 >= -1. With the last full revision at 2, a page marked at 1 fails and one at 2 or 3
    // passes.
    return index >= 0 && index >= GetLastFullRevisionIndex(text.GetTextData().GetRevisionMgr());
}

int FindRevisionIndexByName(const KVRevisionMgr& revisions, const std::string& name) {
    const KVRevisionMgr::Revisions& sets = revisions.GetRevisions();
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i].GetName() == name) return static_cast<int>(i);
    // An unknown name falls back to the active set. The manager is const here, so its index is
    // neither repaired nor given a fallback set, and one that is out of range answers -1.
    return revisions.GetRevisionAt(revisions.GetActiveIndex()) ? revisions.GetActiveIndex() : -1;
}

}  // namespace KVRevisionUtils
