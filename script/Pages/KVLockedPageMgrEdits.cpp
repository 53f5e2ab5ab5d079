// The locked-page manager following the edits of its text: page starts move with the text, and
// a locked page whose text is gone folds into its neighbour.

#include "script/Pages/KVLockedPageMgr.h"

#include <algorithm>
#include <limits>

namespace {

// A start read from a damaged file may lie near the limit: it stays in range.
std::int32_t Moved(std::int64_t start, std::int64_t delta, std::int64_t offset) {
    std::int64_t moved = start + delta;
    if (delta < 0 && start < offset - delta) moved = offset;
    return static_cast<std::int32_t>(std::min<std::int64_t>(moved, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void KVLockedPageMgr::ShiftOffsets(int delta, int offset) {
    if (mRuns.empty() || delta == 0) return;
    for (KVPageRun& run : mRuns) {
        if (run.GetOffset() == KVPageRun::kRemoved || run.GetOffset() <= offset) continue;
        run.SetOffset(Moved(run.GetOffset(), delta, offset));
    }
    MergeCollapsedRuns();
}

// A page collapses when the next one begins where it does (its text is gone) or when it begins
// at the end of the text.
bool KVLockedPageMgr::Collapses(std::size_t index, int textLength) const {
    const int start = mRuns[index].GetOffset();
    if (index + 1 < mRuns.size() && mRuns[index + 1].GetOffset() == start) return true;
    return textLength >= 0 && start == textLength;
}

// A collapsed first page gives its label to the page after it and the scan starts again; any
// other collapsed page gives its label to the page before it.
void KVLockedPageMgr::MergeCollapsedRuns() {
    KVPageIndexProvider* pages = Pages();
    const int textLength = pages ? pages->GetTextLength() : -1;
    bool filled = false;
    for (std::size_t i = 0; mRuns.size() >= 2 && i < mRuns.size();) {
        if (!Collapses(i, textLength)) {
            ++i;
            continue;
        }
        // Mid-edit the layout is not to be asked: the runs keep the labels they had before it.
        if (!filled) KeepRunLabels();
        filled = true;
        if (i == 0) {
            mRuns[1].SetLabel(KVRunLabels::Merge(mRuns[0].GetLabel(), mRuns[1].GetLabel()));
        } else {
            mRuns[i - 1].SetLabel(KVRunLabels::Merge(mRuns[i - 1].GetLabel(), mRuns[i].GetLabel()));
        }
        mRuns[i].SetOffset(KVPageRun::kRemoved);
        // The scan goes on at the run that took the removed one's place.
        Compact();
    }
}

void KVLockedPageMgr::KeepRunLabels() {
    for (std::size_t i = 0; i < mRuns.size(); ++i)
        if (mRuns[i].GetLabel().empty()) mRuns[i].SetLabel(Labels().GetRunLabel(i));
}

// Removed runs pass their folded pages on: a removed page of level 0 counts itself too, one of
// a higher level only before the first kept run.
void KVLockedPageMgr::Compact() {
    if (std::none_of(mRuns.begin(), mRuns.end(),
                     [](const KVPageRun& run) { return run.GetOffset() == KVPageRun::kRemoved; }))
        return;
    Runs kept;
    kept.reserve(mRuns.size());
    std::int64_t carried = 0;
    for (const KVPageRun& run : mRuns) {
        if (run.GetOffset() == KVPageRun::kRemoved) {
            if (run.GetLevel() == 0)
                carried += run.GetDeletedCount() + 1;
            else if (kept.empty())
                carried += run.GetDeletedCount();
            continue;
        }
        kept.push_back(run);
        KVPageRun& receiver = kept.size() >= 2 ? kept[kept.size() - 2] : kept.back();
        receiver.SetDeletedCount(receiver.GetDeletedCount() + carried);
        carried = 0;
    }
    if (!kept.empty()) kept.back().SetDeletedCount(kept.back().GetDeletedCount() + carried);
    mRuns = std::move(kept);
    RunsChanged();
}
