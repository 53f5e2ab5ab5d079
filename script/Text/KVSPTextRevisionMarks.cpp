// The screenplay text's revision marks: reading and writing them in the style runs, the pages
// they lie on, and what the revision drawing keeps in the text between calls.

#include "script/Text/KVSPText.h"

#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "script/Commands/KVRevisionFinder.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Revisions/KVRevisionUtils.h"

// ---- Marks in the style runs -------------------------------------------------------------

bool KVSPText::GetRevisionMark(const KVRangeSpec& range, int& mark) {
    // The mark is the custom style of the range's font description. It is written to the out
    // parameter even when the answer is false, so a caller tests the answer before it uses the
    // value, as SetRevisionMark does.
    const KVFontDesc desc = GetFontDesc(range);
    mark = desc.GetCustomStyle();
    return desc.IsCustomStyleValid();
}

void KVSPText::SetRevisionMark(int mark, const KVRangeSpec& range) {
    const KVScopedDrawPrep drawing = PrepareDrawing();
    int current = 0;
    // A range that validly carries the mark already is left alone, so that no undo step is
    // recorded for a change that changes nothing. When the reading is not valid the mark is
    // written, even if the value read happens to be equal.
    if (GetRevisionMark(range, current) && current == mark) return;
    SetFontDesc(KVFontDesc::MakeCustomStyle(mark), range, UndoRecording::kRecord);
}

bool KVSPText::FindRunWithMark(int mark, const KVRangeSpec& range) {
    return KVRevisionFinder::FindNextMark(*this, range, mark) != KVRevisionFinder::kNotFound;
}

// The walk holds the engine document: the marks are changed only after it has ended.
std::vector<KVGenericRange<int>> KVSPText::CollectOrphanMarkRanges() {
    const KVRevisionMgr& revisions = mTextData->GetRevisionMgr();
    std::vector<KVGenericRange<int>> orphans;
    // The walk covers the whole document and only collects. Start and end of an orphan run are
    // copied into the result, so nothing in it refers to the iterator.
    KVStyleRunIterator runs(*this, KVRangeSpec(GetDocumentRange()));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        const int mark = run->GetCustomStyle();
        // Mark 0 stands for unmarked text and is passed over. Another mark is an orphan when the
        // manager has no index for it: a run 40 to 55 with mark 7, after set 7 has gone, is
        // collected as {40, 55}.
        if (mark != 0 && revisions.FindRevisionIndex(mark) < 0)
            orphans.push_back({static_cast<int>(run->GetStart()), static_cast<int>(run->GetEnd())});
    }
    return orphans;
}

void KVSPText::ClearOrphanRevisionMarks() {
    // The ranges come from a finished list, so the style walk is over before the first mark is
    // cleared. Clearing changes styles and no characters, so the offsets of the later ranges still
    // hold.
    for (const KVGenericRange<int>& range : CollectOrphanMarkRanges()) SetRevisionMark(0, KVRangeSpec(range));
}

// A mark without a set has no index, so a negative index is never found.
bool KVSPText::HasRevisionMarkOfIndex(int index) {
    if (index < 0) return false;
    const KVRevisionMgr& revisions = mTextData->GetRevisionMgr();
    KVStyleRunIterator runs(*this, KVRangeSpec(GetDocumentRange()));
    for (const KVStyleRun* run = runs.Next(); run != nullptr; run = runs.Next()) {
        const int mark = run->GetCustomStyle();
        // The run holds a set id while the caller asks by list position, so the id is turned into
        // its index before the two are compared.
        if (mark != 0 && revisions.FindRevisionIndex(mark) == index) return true;
    }
    return false;
}

// ---- Pages -------------------------------------------------------------------------------

bool KVSPText::PageHasRevisions(int page) {
    for (const KVRevisionObject& set : mTextData->GetRevisionMgr().GetRevisions())
        if (PageHasRevision(page, set.GetID())) return true;
    return false;
}

// The locked page's set is compared by its id: set ids are not list positions once a set was
// deleted or the sets were reordered.
bool KVSPText::PageHasRevision(int page, std::int32_t revisionID) {
    // Pages count from 0: with three pages laid out, 0 to 2 pass and 3 answers false before a
    // range is resolved for it.
    if (page < 0 || page >= GetPageCount(PageLayout::kAsLaidOut)) return false;
    const KVGenericRange<int> pageRange = ResolveRange(KVPageRangeSpec(page));
    // A mark in the page's own text settles the question; the locked-page lookup below matters
    // only for a page without one.
    if (KVRevisionFinder::FindNextMark(*this, KVRangeSpec(pageRange), revisionID) !=
        KVRevisionFinder::kNotFound)
        return true;
    if (!mTextData->GetLockedPageMgr().HasLockedPages()) return false;
    const int index = GetLockedPageRevisionIndex(page, pageRange.start);
    return index >= 0 && mTextData->GetRevisionMgr().GetRevisionID(index) == revisionID;
}

int KVSPText::GetLockedPageRevisionIndex(int page, int pageStart) {
    const KVRevisionMgr& revisions = mTextData->GetRevisionMgr();
    for (const KVPageRun& run : mTextData->GetLockedPageMgr().GetPageRuns()) {
        // A page run belongs to the page only when it starts exactly at the page's first
        // character. If its set is no longer in the list, the search stops there and the answer
        // comes from KVRevisionUtils, as it does when no run starts at that offset.
        if (run.GetOffset() != pageStart) continue;
        const int index = revisions.FindRevisionIndex(run.GetRevisionID());
        if (index >= 0) return index;
        break;
    }
    return KVRevisionUtils::GetPageRevisionIndex(*this, page);
}

// ---- The revision drawing's state --------------------------------------------------------

void KVSPText::SetRevisionWalkKey(std::int64_t key) {
    // The same key continues the walk with the id gathered so far; a different key starts over at
    // -1.
    if (key == mRevisionWalkKey) return;
    mRevisionWalkKey = key;
    mRevisionWalkID = -1;
}

std::int32_t KVSPText::UpdateRevisionWalk(std::int32_t revisionID) {
    // The stored id is both input and result, so it carries over from call to call until
    // SetRevisionWalkKey resets it.
    mRevisionWalkID = mTextData->GetRevisionMgr().GetLaterRevisionID(mRevisionWalkID, revisionID);
    return mRevisionWalkID;
}

const KVRevisionObject* KVSPText::GetActiveRevisionSet() const {
    return mTextData->GetRevisionMgr().GetActiveRevision();
}

int KVSPText::GetMarkWidth() const {
    const KVRevisionObject* active = GetActiveRevisionSet();
    return active ? active->GetMarkMetrics().GetWidth() : 0;
}

KVGenericPoint<int> KVSPText::GetMarkExtent() const {
    const KVRevisionObject* active = GetActiveRevisionSet();
    return active ? active->GetMarkMetrics().GetExtent() : KVGenericPoint<int>{0, 0};
}

bool KVSPText::IsMarkCacheStale() const {
    const KVRevisionObject* active = GetActiveRevisionSet();
    // Without an active set the cache counts as stale, while the width reads 0 and the extent {0,
    // 0}.
    return !active || active->GetMarkMetrics().IsStale();
}

void KVSPText::SetMarkWidth(int width) {
    // The metrics belong to the active set, so a width set here is not seen once another set
    // becomes active. Without an active set the call does nothing.
    if (KVRevisionObject* active = mTextData->GetRevisionMgr().GetActiveRevision())
        active->GetMarkMetrics().SetWidth(width);
}

void KVSPText::SetMarkText(const KVString& text, KVGenericPoint<int> extent) {
    if (KVRevisionObject* active = mTextData->GetRevisionMgr().GetActiveRevision())
        active->GetMarkMetrics().SetText(text, extent);
}

void KVSPText::MarkRevisionMarksStale() {
    if (KVRevisionObject* active = mTextData->GetRevisionMgr().GetActiveRevision())
        active->GetMarkMetrics().MarkStale();
}
