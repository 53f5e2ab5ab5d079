/*
 * Holds the sorted list of page runs behind a locked screenplay and answers where a locked page
 * starts, which revision governs a page and whether a delete key would join two pages. Lookups by
 * offset rest on binary search, so a replaced list is sorted before anything is looked up in it.
 * Computed labels are cached apart from the runs, and that cache has to be dropped before missing
 * labels are filled in. Page positions come from a provider that may be absent, so the page
 * queries test for it first.
 */
#include "script/Pages/KVLockedPageMgr.h"

#include <algorithm>
#include <utility>

#include "Common/Events/KVKey.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "Common/Text/KVPositionSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Pages/KVTextPageIndex.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

bool StartsBefore(const KVPageRun& run, int offset) {
    return run.GetOffset() < offset;
}

// Where the page ends: the next page's start, the text's end after the last page.
int PageEnd(KVPageIndexProvider& pages, int page) {
    return page + 1 < pages.GetPageCount(KVPageIndexProvider::Layout::kAsLaidOut)
               ? pages.GetPageStart(page + 1)
               : pages.GetTextLength();
}

}  // namespace

KVLockedPageMgr::KVLockedPageMgr() = default;
KVLockedPageMgr::~KVLockedPageMgr() = default;

KVPageRun KVLockedPageMgr::MakeEndRun() {
    return KVPageRun(kEndRunOffset, -1, -1, std::string());
}

void KVLockedPageMgr::Read(KVIStream& stream) {
    // Read apart first, so that damage further on changes nothing.
    Runs runs = mRuns;
    KVStreamObjectVector<KVPageRun> record(runs);
    stream.ReadObject(record);
    // The end run has to go before SetPageRuns sorts: at offset -555 it would land ahead of a page
    // starting at 0 and be taken for the first locked page.
    if (!runs.empty() && runs.back().HasSameRecord(MakeEndRun())) runs.pop_back();
    SetPageRuns(runs);
}

void KVLockedPageMgr::Write(KVOStream& stream) {
    Runs runs = mRuns;
    // An empty list gets no end run, so a text without locked pages is written as an empty vector.
    // The end run is added to a copy, because in mRuns it would break the offset order.
    if (!runs.empty()) runs.push_back(MakeEndRun());
    KVStreamObjectVector<KVPageRun> record(runs);
    stream.WriteObject(record);
}

void KVLockedPageMgr::SetText(KVSPText* text) {
    mText = text;
    mTextPages = text ? std::make_unique<KVTextPageIndex>(*text) : nullptr;
}

KVPageIndexProvider* KVLockedPageMgr::Pages() const {
    // Null when no other pages are set and there is no text, so callers test the result.
    return mOtherPages ? mOtherPages : mTextPages.get();
}

int KVLockedPageMgr::ResolveOffset(const KVPositionSpec& position) const {
    if (!position.IsRelative() || !mText) return position.GetAbsoluteOffset();
    return KVSPTextParts::Of(*mText).GetPagedText().ResolveOffset(position);
}

void KVLockedPageMgr::SetPageRuns(const Runs& runs) {
    mRuns = runs;
    // The order matters: labels are looked up in sorted runs, and labels cached for the old runs
    // must be gone before FillLabels compares against them.
    SortRuns();
    RunsChanged();
    FillLabels();
}

void KVLockedPageMgr::RestorePageRuns(const Runs& runs) {
    const Runs before = mRuns;
    SetPageRuns(runs);
    // Only starts are compared, so a change of label or level alone lays nothing out again. With
    // starts 0, 100, 200 before and 0, 150, 200 after, the lists part at the second run and layout
    // restarts at 100, the lower of the two. If one list is merely longer, its first extra start
    // is used.
    const auto changed =
        std::mismatch(before.begin(), before.end(), mRuns.begin(), mRuns.end(),
                      [](const KVPageRun& a, const KVPageRun& b) { return a.GetOffset() == b.GetOffset(); });
    if (changed.first == before.end() && changed.second == mRuns.end()) return;
    int from = changed.first == before.end() ? changed.second->GetOffset() : changed.first->GetOffset();
    if (changed.second != mRuns.end()) from = std::min(from, changed.second->GetOffset());
    RepaginateFrom(std::max(from, 0));
}

// Only a file written after a page start was moved past its neighbour holds runs out of order;
// labels and page starts are looked up in order, so such runs are sorted, each with its label.
void KVLockedPageMgr::SortRuns() {
    std::stable_sort(mRuns.begin(), mRuns.end(),
                     [](const KVPageRun& a, const KVPageRun& b) { return a.GetOffset() < b.GetOffset(); });
}

bool KVLockedPageMgr::HasAPages() const {
    return std::any_of(mRuns.begin(), mRuns.end(), [](const KVPageRun& run) { return run.GetLevel() > 0; });
}

// ---- Run positions ---------------------------------------------------------------------------

std::size_t KVLockedPageMgr::NextRunAfter(int offset) const {
    // Counts the runs starting at or before the offset. With starts 0, 100, 200, offset 99 gives
    // 1, offset 100 gives 2 and offset 250 gives 3, the run count.
    return static_cast<std::size_t>(
        std::upper_bound(mRuns.begin(), mRuns.end(), offset,
                         [](int at, const KVPageRun& run) { return at < run.GetOffset(); }) -
        mRuns.begin());
}

std::size_t KVLockedPageMgr::RunIndexOf(int offset) const {
    const std::size_t next = NextRunAfter(offset);
    // An offset before the first start falls to run 0. An empty list gives 0 as well, so callers
    // check that there are runs before indexing with it.
    return next == 0 ? 0 : next - 1;
}

bool KVLockedPageMgr::HasRunAt(int offset) const {
    return FindRunAt(offset) != nullptr;
}

const KVPageRun* KVLockedPageMgr::FindRunAt(int offset) const {
    const auto found = std::lower_bound(mRuns.begin(), mRuns.end(), offset, StartsBefore);
    // The pointer leads into mRuns and holds only until the runs are next changed.
    return found != mRuns.end() && found->GetOffset() == offset ? &*found : nullptr;
}

bool KVLockedPageMgr::IsRunStart(const KVPositionSpec& position) {
    return HasRunAt(ResolveOffset(position));
}

int KVLockedPageMgr::FindRunStartInRange(int offset, const KVGenericRange<int>& range) const {
    for (std::size_t i = 1; i < mRuns.size(); ++i) {
        const int start = mRuns[i].GetOffset();
        if (start <= offset) continue;
        if (start >= range.end) return -1;
        if (start >= range.start) return start;
    }
    return -1;
}

bool KVLockedPageMgr::HasLabel(const std::string& label) const {
    return std::any_of(mRuns.begin(), mRuns.end(),
                       [&](const KVPageRun& run) { return run.GetLabel() == label; });
}

std::int32_t KVLockedPageMgr::HighestIndex() const {
    // Starting at -1 lets callers add one and number the first page of an empty list 0.
    std::int32_t highest = -1;
    for (const KVPageRun& run : mRuns) highest = std::max(highest, run.GetIndex());
    return highest;
}

std::int32_t KVLockedPageMgr::HighestLevelZeroIndex() const {
    std::int32_t highest = -1;
    for (const KVPageRun& run : mRuns)
        if (run.GetLevel() == 0) highest = std::max(highest, run.GetIndex());
    return highest;
}

// ---- Revisions and deleted pages ---------------------------------------------------------------

int KVLockedPageMgr::GetRevisionIndexAt(int offset) {
    const KVPageRun* run = FindRunAt(offset);
    if (!run || run->GetRevisionID() < 0 || !mText) return -1;
    return KVSPTextParts::Of(*mText).GetTextData().GetRevisionMgr().FindRevisionIndex(run->GetRevisionID());
}

int KVLockedPageMgr::GetPageRevisionIndex(int page) {
    KVPageIndexProvider* pages = Pages();
    if (!pages) return -1;
    const int start = pages->GetPageStart(page);
    // An unlocked page is judged together with the text back to its locked page. With runs at 0
    // and 100 and pages at 0, 100, 160 and 220, the page at 220 is searched from 100 to its own
    // end. Without runs the search begins at the page's own start.
    const int runStart = mRuns.empty() ? start : std::max(0, mRuns[RunIndexOf(start)].GetOffset());
    const int from = pages->GetPageStart(pages->GetPageIndexAt(runStart, Layout::kAsLaidOut));
    return pages->GetHighestRevisionIndex(std::min(from, start), PageEnd(*pages, page));
}

std::int64_t KVLockedPageMgr::GetDeletedCountInRange(const KVGenericRange<int>& range) {
    std::int64_t sum = 0;
    const KVPageRun* last = nullptr;
    for (const KVPageRun& run : mRuns) {
        if (run.GetOffset() < range.start || run.GetOffset() > range.end) continue;
        sum += run.GetDeletedCount();
        last = &run;
    }
    KVPageIndexProvider* pages = Pages();
    if (!last || !pages) return sum;
    // Only the last run in the range can have its page cut by the range's end. With runs at 0
    // (count 1) and 100 (count 2) and the second page ending at 200, the range 0 to 150 gives 3 -
    // 2 = 1, while 0 to 250 gives the full 3.
    const int page = pages->GetPageIndexAt(last->GetOffset(), Layout::kLayOut);
    if (PageEnd(*pages, page) < range.end || pages->GetPageStart(page) > range.end) return sum;
    return sum - last->GetDeletedCount();
}

// ---- Delete keys -------------------------------------------------------------------------------

// The runs are in text order: the scan stops at the first one past the offset.
int KVLockedPageMgr::CheckDeleteKey(const KVKey& key) const {
    const std::int32_t code = key.GetKeyCode();
    if ((code != KVKey::kDelete && code != KVKey::kFwdDelete) || !mText || mRuns.empty()) return 0;
    const KVGenericRange<int> selection = KVSPTextParts::Of(*mText).GetPagedText().GetSelection();
    if (!selection.IsEmpty()) return 0;
    // Both keys are reduced to the page start they would remove. With a page locked at 100, Delete
    // with the caret at 100 and Forward Delete with it at 99 both give 100 and are refused.
    const int offset = code == KVKey::kDelete ? selection.start : selection.start + 1;
    for (std::size_t i = 0; i < mRuns.size(); ++i) {
        if (mRuns[i].GetOffset() > offset) break;
        if (i > 0 && mRuns[i].GetOffset() == offset) return kRefuseKey;
    }
    return 0;
}
