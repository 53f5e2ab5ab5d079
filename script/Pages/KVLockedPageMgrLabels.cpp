// Page labels of the locked-page manager: the runs' labels, unlocked pages named after the locked
// page they follow, and the page a label names.

#include "script/Pages/KVLockedPageMgr.h"

#include <string>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"

const KVRunLabels& KVLockedPageMgr::Labels() {
    KVPageIndexProvider* pages = Pages();
    const int first = pages ? pages->GetFirstPageNumber() : 1;
    if (!mLabels || mLabels->GetFirstPageNumber() != first) mLabels.emplace(mRuns, first);
    return *mLabels;
}

std::string KVLockedPageMgr::GetRunLabel(std::size_t index) {
    return index < mRuns.size() ? Labels().GetRunLabel(index) : std::string();
}

std::string KVLockedPageMgr::GetPageLabel(const KVPositionSpec& position, int mode) {
    return GetPageLabelAt(ResolveOffset(position), mode == 1 ? Layout::kLayOut : Layout::kAsLaidOut);
}

std::string KVLockedPageMgr::GetPageLabelAt(int offset, Layout layout) {
    KVPageIndexProvider* pages = Pages();
    if (mRuns.empty() || !pages) return {};
    const std::size_t run = RunIndexOf(offset);
    const std::size_t next = NextRunAfter(offset);
    const int runPage = pages->GetPageIndexAt(mRuns[run].GetOffset(), layout);
    const int page = pages->GetPageIndexAt(offset, layout);
    if (runPage != page) return UnlockedPageLabel(run, page - runPage, next);
    if (runPage == 0 && run != 0) {
        // Later locked pages now begin on the first page: it spans them all.
        const int first = Labels().GetFirstPageNumber();
        return std::to_string(first) + "-" + std::to_string(static_cast<long long>(next) + first - 1);
    }
    return Labels().GetRunLabel(run);
}

// A page that follows the last locked page continues its numbering; one before a later locked
// page is a letter after the locked page before it, after an "a" for each existing first letter.
std::string KVLockedPageMgr::UnlockedPageLabel(std::size_t run, int pagesAfter, std::size_t next) {
    const KVRunLabels& labels = Labels();
    if (next >= mRuns.size())
        return std::to_string(static_cast<long long>(mRuns[run].GetIndex()) + pagesAfter +
                              labels.GetFirstPageNumber());
    return labels.GetRunLabel(run) + std::string(static_cast<std::size_t>(labels.GetLeadingA(run)), 'a') +
           KVRunLabels::Letters(pagesAfter - 1);
}

// A filled label may differ from the computed one (a run sharing the first page); the labels of
// the runs after it are then worked out again.
void KVLockedPageMgr::FillLabels() {
    KVPageIndexProvider* pages = Pages();
    if (pages && !mRuns.empty()) {
        bool laidOut = false;
        for (std::size_t i = 0; i < mRuns.size(); ++i) {
            if (!mRuns[i].GetLabel().empty() || mRuns[i].GetOffset() == KVPageRun::kRemoved) continue;
            // One layout for all the runs.
            const std::string label =
                GetPageLabelAt(mRuns[i].GetOffset(), laidOut ? Layout::kAsLaidOut : Layout::kLayOut);
            laidOut = true;
            const bool same = label == Labels().GetRunLabel(i);
            mRuns[i].SetLabel(label);
            if (!same) RunsChanged();
        }
    }
    Compact();
}

std::int32_t KVLockedPageMgr::FindPageByLabel(const KVString& label) {
    KVPageIndexProvider* pages = Pages();
    if (!pages) return -1;
    const int want = label.ToInt();
    const int count = pages->GetPageCount(Layout::kLayOut);
    int previous = 0;
    for (int page = 0; page < count; ++page) {
        const int start = pages->GetPageStart(page);
        if (start != 0 && start == previous) break;
        const KVString pageLabel(GetPageLabelAt(start, Layout::kAsLaidOut));
        if (pageLabel.ToInt() > want) return previous;
        if (pageLabel.EqualsNoCase(label)) return start;
        previous = start;
    }
    return -1;
}
