/*
 * Reads and writes revision marks as the custom style of the text's style runs, and answers which
 * sets lie on the text or on a page. Marks hold set ids, while order and page rules work with list
 * indexes, so the methods convert between the two through the revision manager. Page queries look
 * at the marks first and turn to the locked-page records only when no mark matches. The drawing's
 * walk is kept here between calls, but the mark measures live in the active set.
 */
#include "script/Revisions/KVSPRevisionMarks.h"

#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Commands/KVRevisionFinder.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Revisions/KVRevisionUtils.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

// ---- Marks in the style runs -------------------------------------------------------------

bool KVSPRevisionMarks::GetMark(const KVRangeSpec& range, int& mark) {
    const KVFontDesc desc = mText.GetFontDesc(range);
    mark = desc.GetCustomStyle();
    return desc.IsCustomStyleValid();
}

void KVSPRevisionMarks::SetMark(int mark, const KVRangeSpec& range) {
    const KVScopedDrawPrep drawing = mText.PrepareDrawing();
    int current = 0;
    // Both tests are needed: a range of mixed marks is still written even if the style read for it
    // equals the new mark, and a uniform match leaves no undo step.
    if (GetMark(range, current) && current == mark) return;
    mText.SetFontDesc(KVFontDesc::MakeCustomStyle(mark), range, KVFolioText::UndoRecording::kRecord);
}

bool KVSPRevisionMarks::FindRunWithMark(int mark, const KVRangeSpec& range) {
    return KVRevisionFinder::FindNextMark(mText, range, mark) != KVRevisionFinder::kNotFound;
}

// The walk holds the engine document: the marks are changed only after it has ended.
std::vector<KVGenericRange<int>> KVSPRevisionMarks::CollectOrphanMarkRanges() {
    const KVRevisionMgr& revisions = mText.GetTextData().GetRevisionMgr();
    std::vector<KVGenericRange<int>> orphans;
    KVStyleRunIterator runs(mText, KVRangeSpec(mText.GetDocumentRange()));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        const int mark = run->GetCustomStyle();
        // Zero means unmarked and must not count as an orphan. With sets of ids 3 and 5, runs
        // marked 0, 5 and 9 yield only the range of 9.
        if (mark != 0 && revisions.FindRevisionIndex(mark) < 0)
            orphans.push_back({static_cast<int>(run->GetStart()), static_cast<int>(run->GetEnd())});
    }
    return orphans;
}

void KVSPRevisionMarks::ClearOrphanMarks() {
    // The collected offsets stay good through the loop, because a change of style moves no
    // characters.
    for (const KVGenericRange<int>& range : CollectOrphanMarkRanges()) SetMark(0, KVRangeSpec(range));
}

// A mark without a set has no index, so a negative index is never found.
bool KVSPRevisionMarks::HasMarkOfIndex(int index) {
    if (index < 0) return false;
    const KVRevisionMgr& revisions = mText.GetTextData().GetRevisionMgr();
    KVStyleRunIterator runs(mText, KVRangeSpec(mText.GetDocumentRange()));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        const int mark = run->GetCustomStyle();
        // The mark is an id and the argument a list position: with sets ordered as ids 4, 2, index
        // 1 is found by a run marked 2.
        if (mark != 0 && revisions.FindRevisionIndex(mark) == index) return true;
    }
    return false;
}

// ---- Pages -------------------------------------------------------------------------------

bool KVSPRevisionMarks::PageHasRevisions(int page) {
    for (const KVRevisionObject& set : mText.GetTextData().GetRevisionMgr().GetRevisions())
        if (PageHasRevision(page, set.GetID())) return true;
    return false;
}

// The locked page's set is compared by its id: set ids are not list positions once a set was
// deleted or the sets were reordered.
bool KVSPRevisionMarks::PageHasRevision(int page, std::int32_t revisionID) {
    // Checked before the range is resolved; with three pages laid out, only 0 to 2 pass.
    if (page < 0 || page >= mText.GetPageCount(KVFolioText::PageLayout::kAsLaidOut)) return false;
    const KVGenericRange<int> pageRange = mText.ResolveRange(KVPageRangeSpec(page));
    if (KVRevisionFinder::FindNextMark(mText, KVRangeSpec(pageRange), revisionID) !=
        KVRevisionFinder::kNotFound)
        return true;
    if (!mText.GetTextData().GetLockedPageMgr().HasLockedPages()) return false;
    const int index = GetLockedPageRevisionIndex(page, pageRange.start);
    return index >= 0 && mText.GetTextData().GetRevisionMgr().GetRevisionID(index) == revisionID;
}

int KVSPRevisionMarks::GetLockedPageRevisionIndex(int page, int pageStart) {
    const KVRevisionMgr& revisions = mText.GetTextData().GetRevisionMgr();
    for (const KVPageRun& run : mText.GetTextData().GetLockedPageMgr().GetPageRuns()) {
        // A record belongs to the page only when it starts exactly where the page does.
        if (run.GetOffset() != pageStart) continue;
        const int index = revisions.FindRevisionIndex(run.GetRevisionID());
        if (index >= 0) return index;
        // The first record at this offset settles the search. If its set no longer exists, the
        // page falls back to the set that governs it, as a page without a record does.
        break;
    }
    return KVRevisionUtils::GetPageRevisionIndex(mText, page);
}

// ---- The revision drawing's state --------------------------------------------------------

void KVSPRevisionMarks::SetWalkKey(std::int64_t key) {
    // Repeating the key keeps the set reached so far, so calls within one walk add up. A new key
    // resets that set but leaves the walk value alone.
    if (key == mWalkKey) return;
    mWalkKey = key;
    mWalkID = -1;
}

std::int32_t KVSPRevisionMarks::UpdateWalk(std::int32_t revisionID) {
    // The result feeds the next call, so the walk only moves later: with sets ordered as ids 4, 2,
    // meeting 4, 2, 4 gives 4, 2, 2.
    mWalkID = mText.GetTextData().GetRevisionMgr().GetLaterRevisionID(mWalkID, revisionID);
    return mWalkID;
}

// Looked up on each call and null when no set is active, so the measures read or written follow a
// change of the active set.
KVRevisionObject* KVSPRevisionMarks::GetActiveRevisionSet() const {
    return mText.GetTextData().GetRevisionMgr().GetActiveRevision();
}

int KVSPRevisionMarks::GetMarkWidth() const {
    const KVRevisionObject* active = GetActiveRevisionSet();
    return active ? active->GetMarkMetrics().GetWidth() : 0;
}

KVGenericPoint<int> KVSPRevisionMarks::GetMarkExtent() const {
    const KVRevisionObject* active = GetActiveRevisionSet();
    return active ? active->GetMarkMetrics().GetExtent() : KVGenericPoint<int>{0, 0};
}

bool KVSPRevisionMarks::IsMarkCacheStale() const {
    const KVRevisionObject* active = GetActiveRevisionSet();
    return !active || active->GetMarkMetrics().IsStale();
}

void KVSPRevisionMarks::SetMarkWidth(int width) {
    if (KVRevisionObject* active = GetActiveRevisionSet()) active->GetMarkMetrics().SetWidth(width);
}

void KVSPRevisionMarks::SetMarkText(const KVString& text, KVGenericPoint<int> extent) {
    if (KVRevisionObject* active = GetActiveRevisionSet()) active->GetMarkMetrics().SetText(text, extent);
}

void KVSPRevisionMarks::MarkStale() {
    if (KVRevisionObject* active = GetActiveRevisionSet()) active->GetMarkMetrics().MarkStale();
}
