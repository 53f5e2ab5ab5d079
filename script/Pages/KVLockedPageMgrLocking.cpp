// Locking, unlocking, adding, removing, moving and relabelling locked pages.

#include "script/Pages/KVLockedPageMgr.h"

#include <algorithm>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"

namespace {

// Compares the deleted count and revision ID besides the record, so a change in either also makes
// an operation report that the runs changed.
bool SameRuns(const KVLockedPageMgr::Runs& a, const KVLockedPageMgr::Runs& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const KVPageRun& x, const KVPageRun& y) {
        return x.HasSameRecord(y) && x.GetDeletedCount() == y.GetDeletedCount() &&
               x.GetRevisionID() == y.GetRevisionID();
    });
}

void Beep() {
    KVAbstractSingleton<KVUserLiason>::GetInstance().Beep();
}

}  // namespace

bool KVLockedPageMgr::LockPages() {
    KVPageIndexProvider* pages = Pages();
    if (!pages) return false;
    const Runs before = mRuns;
    // One layout and one walk over the pages.
    const std::vector<int> starts = pages->GetPageStarts();
    // On the first lock the page's place becomes its index, all at level 0. The labels stay empty
    // here and are filled in below.
    if (mRuns.empty()) {
        for (std::size_t page = 0; page < starts.size(); ++page)
            mRuns.emplace_back(starts[page], static_cast<std::int32_t>(page), 0, std::string());
    } else {
        for (const int start : starts) AddRunForPageStart(start);
        // Levels are given out only once all the new starts are in, since a new run's level
        // depends on the run standing before it.
        AssignNewLevels();
    }
    RunsChanged();
    FillLabels();
    // Locking again with no new pages ends here, so the provider is told of a lock only when the
    // runs really changed.
    if (SameRuns(before, mRuns)) return false;
    pages->PagesLocked();
    return true;
}

// A page start inside the locked pages waits (level -1) for its level; one after them all is a
// regular page continuing the numbering.
void KVLockedPageMgr::AddRunForPageStart(int start) {
    // Pages already locked keep their index, level and label.
    if (HasRunAt(start)) return;
    const std::size_t next = NextRunAfter(start);
    if (next == mRuns.size()) {
        mRuns.emplace_back(start, mRuns.empty() ? 1 : HighestIndex() + 1, 0, std::string());
        return;
    }
    KVPageRun run(start, -1, -1, std::string());
    KVPageIndexProvider* pages = Pages();
    // The revision is read before the run is inserted. GetPageRevisionIndex searches back to the
    // run holding the page; were this run already in the list, it would find the new run itself
    // and miss the text between the earlier start and this page.
    run.SetRevisionID(
        pages->GetRevisionID(GetPageRevisionIndex(pages->GetPageIndexAt(start, Layout::kAsLaidOut))));
    mRuns.insert(mRuns.begin() + static_cast<std::ptrdiff_t>(next), run);
}

// New runs after a run of level k become "A", "B"... of level k + 1.
void KVLockedPageMgr::AssignNewLevels() {
    // Levels 0, new, new, 0 become 0, 1, 1, 0 with indexes 0 and 1 for the new pair. A new run
    // does not raise the level, so neighbouring new pages are siblings instead of nesting in each
    // other.
    std::int32_t place = 0;
    std::int32_t level = 0;
    for (KVPageRun& run : mRuns) {
        if (run.GetLevel() == -1) {
            run.SetIndex(place++);
            run.SetLevel(level);
        } else {
            place = 0;
            level = run.GetLevel() + 1;
        }
    }
}

bool KVLockedPageMgr::Unlock(bool all) {
    if (mRuns.empty()) return false;
    std::int32_t highest = 0;
    for (const KVPageRun& run : mRuns) highest = std::max(highest, run.GetLevel());
    // Each call without all peels off one level: runs of levels 0, 1, 2, 0 lose only the level 2
    // run, and the next call takes the level 1 run.
    if (all || highest == 0)
        mRuns.clear();
    else
        std::erase_if(mRuns, [highest](const KVPageRun& run) { return run.GetLevel() == highest; });
    RunsChanged();
    // The pages broken where the runs were locked flow again.
    RepaginateFrom(0);
    return true;
}

bool KVLockedPageMgr::RelockFrom(const KVPositionSpec& position) {
    KVPageIndexProvider* pages = Pages();
    if (!pages) return false;
    const Runs before = mRuns;
    const int offset = ResolveOffset(position);
    // The page count is taken while the old runs still stand and caps the relocking below. With
    // the position on page 2 (counted from 0) and 6 pages before, pages 3, 4 and 5 are locked even
    // if the new layout has 8 pages; if it has only 5, the loop stops after page 4.
    const int count = pages->GetPageCount(Layout::kLayOut);
    mRuns.erase(mRuns.begin() + static_cast<std::ptrdiff_t>(NextRunAfter(offset)), mRuns.end());
    RunsChanged();
    RepaginateFrom(0);
    const std::vector<int> starts = pages->GetPageStarts();
    std::int32_t index = HighestLevelZeroIndex();
    for (int page = pages->GetPageIndexAt(offset, Layout::kAsLaidOut) + 1;
         page < std::min(count, static_cast<int>(starts.size())); ++page)
        mRuns.emplace_back(starts[page], ++index, 0, std::string());
    return !SameRuns(before, mRuns);
}

bool KVLockedPageMgr::RelockFrom(const KVPositionSpec& position, const PageChooser& choose) {
    if (mRuns.empty() || !choose) return RelockFrom(position);
    const int offset = ResolveOffset(position);
    const std::size_t first = RunIndexOf(offset);
    // The early test for an empty list also keeps size() - 1 from wrapping round. Past the last
    // locked page the clamp makes last equal first, leaving nothing to choose between.
    const std::size_t last = std::min(NextRunAfter(offset), mRuns.size() - 1);
    if (last <= first) return RelockFrom(position);
    std::vector<std::string> labels;
    for (std::size_t i = first; i <= last; ++i) labels.push_back(GetRunLabel(i));
    const PageChoice choice = choose(labels);
    if (choice.cancelled || choice.row < 0 || static_cast<std::size_t>(choice.row) >= labels.size())
        return false;
    // The row counts from first, so the chooser must leave the runs as they are. With starts 0,
    // 100, 200 and the position at 150, the second row relocks from 200 and keeps that run, while
    // the first relocks from 150.
    const int chosenStart = mRuns[first + static_cast<std::size_t>(choice.row)].GetOffset();
    return RelockFrom(KVPositionSpec(std::max(offset, chosenStart)));
}

bool KVLockedPageMgr::AddLockedPage(const KVPositionSpec& position) {
    const Runs before = mRuns;
    const int offset = ResolveOffset(position);
    const auto found = std::lower_bound(mRuns.begin(), mRuns.end(), offset,
                                        [](const KVPageRun& run, int at) { return run.GetOffset() < at; });
    if (found == mRuns.end()) {
        // In an empty list the highest index is -1, so the first run added gets index 0.
        mRuns.emplace_back(offset, HighestLevelZeroIndex() + 1, 0, std::string());
    } else if (found->GetOffset() != offset) {
        const std::size_t at = static_cast<std::size_t>(found - mRuns.begin());
        const std::int32_t level = mRuns[at == 0 ? 0 : at - 1].GetLevel();
        const KVPageRun added(offset, found->GetIndex(), level, std::string());
        // The new run takes the index of the run it goes before, and siblings from there on move
        // up by one: indexes 0, 1, 2 with a page added after the first become 0, 1, 2, 3. Deeper
        // runs are passed over, and a run of a lower level ends the renumbering. This is done
        // before the insertion, or the new run would be counted up too.
        for (std::size_t i = at; i < mRuns.size() && mRuns[i].GetLevel() >= level; ++i)
            if (mRuns[i].GetLevel() == level) mRuns[i].SetIndex(mRuns[i].GetIndex() + 1);
        mRuns.insert(mRuns.begin() + static_cast<std::ptrdiff_t>(at), added);
    }
    RunsChanged();
    FillLabels();
    RepaginateFrom(offset);
    return !SameRuns(before, mRuns);
}

bool KVLockedPageMgr::RemoveLockedPage(const KVPositionSpec& position) {
    if (mRuns.empty()) return false;
    const int offset = ResolveOffset(position);
    const std::size_t next = NextRunAfter(offset);
    // One run or none starts at or before the position, so it lies on the first locked page.
    if (next <= 1) {
        KVDialogUtils::Alert(
            KVStringResourceMgr::GetLocalizedString(KVStrings::Korvel::kLockedPageDeleteRefusal));
        return false;
    }
    const std::size_t removed = next - 1;
    const std::int32_t level = mRuns[removed].GetLevel();
    // Closes the gap among siblings only. Removing the first of two level 1 runs takes the second
    // from index 1 to 0, and the level 0 run after them stops the loop with its index unchanged.
    for (std::size_t i = next; i < mRuns.size() && mRuns[i].GetLevel() >= level; ++i)
        if (mRuns[i].GetLevel() == level) mRuns[i].SetIndex(mRuns[i].GetIndex() - 1);
    mRuns.erase(mRuns.begin() + static_cast<std::ptrdiff_t>(removed));
    RunsChanged();
    RepaginateFrom(offset);
    return true;
}

bool KVLockedPageMgr::AdjustCurrentPage(const KVPositionSpec& position, const PageChooser& choose) {
    if (mRuns.empty() || !choose) return false;
    const int offset = ResolveOffset(position);
    const std::size_t first = RunIndexOf(offset);
    const std::size_t last = std::min(NextRunAfter(offset), mRuns.size() - 1);
    std::vector<std::string> labels;
    for (std::size_t i = first; i <= last; ++i) labels.push_back(GetRunLabel(i));
    const PageChoice choice = choose(labels);
    if (choice.cancelled) return false;
    bool moved = false;
    if (choice.row >= 0 && static_cast<std::size_t>(choice.row) < labels.size())
        if (KVPageIndexProvider* pages = Pages())
            moved = MoveRunStart(first + static_cast<std::size_t>(choice.row),
                                 pages->GetSelectionParagraphStart());
    // Runs after any confirmed choice, even when the start was refused or no row was picked; only
    // cancelling skips it.
    RepaginateFrom(0);
    return moved;
}

// The first page stays at the text's start, and a start stays between its neighbours' so that
// the runs keep their order; either refusal beeps.
bool KVLockedPageMgr::MoveRunStart(std::size_t index, int start) {
    const KVPageRun& run = mRuns[index];
    // The first page is known by its level and index, not by its place in the list.
    const bool firstPage = run.GetLevel() == 0 && run.GetIndex() == 0;
    const bool afterPrevious = index == 0 || mRuns[index - 1].GetOffset() < start;
    // Both comparisons are strict: with starts 0, 100, 200 the middle one may move to 1 through
    // 199. Two runs with the same start would count as a collapsed page and be merged at the next
    // text edit.
    const bool beforeNext = index + 1 == mRuns.size() || start < mRuns[index + 1].GetOffset();
    if (firstPage || !afterPrevious || !beforeNext) {
        Beep();
        return false;
    }
    // Staying in place is no refusal, so it returns false without a beep.
    if (run.GetOffset() == start) return false;
    mRuns[index].SetOffset(start);
    return true;
}

bool KVLockedPageMgr::SetRunLabel(const KVPositionSpec& position, const std::string& label) {
    if (mRuns.empty()) return false;
    KVPageRun& run = mRuns[RunIndexOf(ResolveOffset(position))];
    if (run.GetLabel() == label) return false;
    // An empty label counts as none stored, so the run goes back to its computed label.
    run.SetLabel(label);
    RunsChanged();
    return true;
}

void KVLockedPageMgr::RepaginateFrom(int offset) {
    // Lays out through to the end of the text, since a moved break can shift the pages after it.
    // Without pages it does nothing.
    if (KVPageIndexProvider* pages = Pages()) pages->Repaginate(offset, pages->GetTextLength());
}
