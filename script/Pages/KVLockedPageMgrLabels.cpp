// Page labels of the locked-page manager: the runs' labels, unlocked pages named after the locked
// page they follow, and the page a label names.

#include "script/Pages/KVLockedPageMgr.h"

#include <algorithm>
#include <string>
#include <vector>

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
    // Laid out up to the offset, the text is laid out at the run's start too.
    return GetPageLabelOnPage(offset, pages->GetPageIndexAt(offset, layout));
}

std::string KVLockedPageMgr::GetPageLabelOnPage(int offset, int page) {
    KVPageIndexProvider* pages = Pages();
    if (mRuns.empty() || !pages) return {};
    return LabelOnPage(offset, page,
                       pages->GetPageIndexAt(mRuns[RunIndexOf(offset)].GetOffset(), Layout::kAsLaidOut));
}

// The label of the page holding the offset, given that page and the page of the run holding it.
std::string KVLockedPageMgr::LabelOnPage(int offset, int page, int runPage) {
    const std::size_t run = RunIndexOf(offset);
    const std::size_t next = NextRunAfter(offset);
    if (runPage != page) return UnlockedPageLabel(run, page - runPage, next);
    if (runPage == 0 && run != 0) {
        // Later locked pages now begin on the first page: it spans them all.
        const int first = Labels().GetFirstPageNumber();
        return std::to_string(first) + "-" + std::to_string(static_cast<long long>(next) + first - 1);
    }
    return Labels().GetRunLabel(run);
}

// With every page start at hand, a page is found by a search instead of a page query.
std::string KVLockedPageMgr::LabelAmongPages(int offset, const std::vector<int>& starts) {
    const auto pageOf = [&starts](int at) {
        return std::max(
            0, static_cast<int>(std::upper_bound(starts.begin(), starts.end(), at) - starts.begin()) - 1);
    };
    return LabelOnPage(offset, pageOf(offset), pageOf(mRuns[RunIndexOf(offset)].GetOffset()));
}

// A page that follows the last locked page continues the numbering of the page it belongs to
// (the number of an A-page's base, not its letter's place); one before a later locked page is a
// letter after the locked page before it, after an "a" for each existing first letter.
std::string KVLockedPageMgr::UnlockedPageLabel(std::size_t run, int pagesAfter, std::size_t next) {
    const KVRunLabels& labels = Labels();
    if (next >= mRuns.size())
        return std::to_string(static_cast<long long>(mRuns[labels.GetBase(run)].GetIndex()) + pagesAfter +
                              labels.GetFirstPageNumber());
    return labels.GetFreeLabel(labels.GetRunLabel(run), labels.GetLeadingA(run), pagesAfter - 1);
}

// A filled label may differ from the computed one (a run sharing the first page); the labels of
// the runs after it are then worked out again.
void KVLockedPageMgr::FillLabels() {
    KVPageIndexProvider* pages = Pages();
    if (pages && !mRuns.empty()) {
        std::vector<int> starts;
        for (std::size_t i = 0; i < mRuns.size(); ++i) {
            if (!mRuns[i].GetLabel().empty() || mRuns[i].GetOffset() == KVPageRun::kRemoved) continue;
            // One layout and one walk over the pages for all the runs.
            if (starts.empty()) starts = pages->GetPageStarts();
            const std::string label = LabelAmongPages(mRuns[i].GetOffset(), starts);
            const bool same = label == Labels().GetRunLabel(i);
            mRuns[i].SetLabel(label);
            if (!same) RunsChanged();
        }
    }
    Compact();
}

// Labels differ only in case at times (2aA before 2A, 2AA after it): the page whose label is
// the very one asked for is found first, then the label is looked for ignoring case.
std::int32_t KVLockedPageMgr::FindPageByLabel(const KVString& label) {
    KVPageIndexProvider* pages = Pages();
    if (!pages || mRuns.empty()) return -1;
    const std::vector<int> starts = pages->GetPageStarts();
    std::vector<KVString> labels;
    labels.reserve(starts.size());
    for (std::size_t page = 0; page < starts.size(); ++page) {
        if (page > 0 && starts[page] == starts[page - 1]) break;
        labels.emplace_back(LabelAmongPages(starts[page], starts));
        if (labels.back().StdString() == label.StdString()) return starts[page];
    }
    const int want = label.ToInt();
    int previous = 0;
    for (std::size_t page = 0; page < labels.size(); ++page) {
        if (labels[page].ToInt() > want) return previous;
        if (labels[page].EqualsNoCase(label)) return starts[page];
        previous = starts[page];
    }
    return -1;
}
