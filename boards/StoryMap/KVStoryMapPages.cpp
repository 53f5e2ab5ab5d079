/*
 * Turns a script's pages and target length into the row of page records a story map draws, and
 * translates between text offsets, page positions and x coordinates. Rebuild comes first and reads
 * the source; Place then gives the records their x and collects the numbered ones, which the
 * lookup by x depends on. Both skip work when their inputs are unchanged, and Rebuild forgets the
 * placement when the records differ, so the next Place runs in full. Offset lookups use the page
 * starts and text length from the last Rebuild and need no placement.
 */
#include "boards/StoryMap/KVStoryMapPages.h"

#include <algorithm>
#include <limits>

#include "boards/StoryMap/KVStoryMapPageSource.h"

namespace {

// The records as the board shows them, apart from where they were placed.
bool SameRecords(const KVStoryMapPages::Pages& a, const KVStoryMapPages::Pages& b) {
    // x is left out because fresh records have x = 0 until they are placed, and would otherwise
    // differ from placed ones.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const KVStoryMapPage& x, const KVStoryMapPage& y) {
                          return x.index == y.index && x.label == y.label && x.number == y.number &&
                                 x.isUnlocked == y.isUnlocked && x.isInserted == y.isInserted;
                      });
}

}  // namespace

bool KVStoryMapPages::Rebuild(KVStoryMapPageSource& source, int targetLength) {
    const int pageCount = std::max(0, source.GetPageCount());
    const std::uint64_t target = static_cast<std::uint64_t>(std::max(0, targetLength));
    // The page table is refreshed before any early return: an edit can move page starts while the
    // count and labels stay the same.
    mStarts = source.GetPageStarts();
    if (mStarts.empty()) mStarts.push_back(0);
    mTextLength = source.GetTextLength();
    std::optional<Made> made;
    if (!source.HasLockedPages())
        if (const std::optional<std::pair<std::uint64_t, int>> key = source.GetLabelKey())
            made = Made{pageCount, static_cast<int>(target), *key};
    // With locked pages, or a source without a label key, made is empty and the records are built
    // and compared each time. Storing the empty value also keeps a later unlocked rebuild from
    // matching an outdated key.
    if (made && mMade == made) return false;
    mMade = made;
    // Records made again as they were stay where they were placed.
    Pages before = std::move(mPages);
    RebuildRecords(source, pageCount, target);
    if (SameRecords(before, mPages)) {
        // The old records go back because they still hold their x, and mPlaced still describes
        // them.
        mPages = std::move(before);
        return false;
    }
    mPlaced.reset();
    return true;
}

void KVStoryMapPages::RebuildRecords(KVStoryMapPageSource& source, int pageCount, std::uint64_t target) {
    mPages.clear();
    mPages.reserve(std::max<std::uint64_t>(static_cast<std::uint64_t>(pageCount), target));
    if (!source.HasLockedPages()) {
        // The longer of text and target wins: 3 pages with a target of 5 give five records, the
        // last two labelled 4 and 5 by count instead of by the source.
        const std::uint64_t records = std::max<std::uint64_t>(static_cast<std::uint64_t>(pageCount), target);
        for (std::uint64_t d = 0; d < records; ++d) {
            KVStoryMapPage page;
            page.index = d;
            page.label = static_cast<int>(d) < pageCount ? source.GetPageLabel(static_cast<int>(d))
                                                         : std::to_string(d + 1);
            page.number = static_cast<std::int64_t>(d) + 1;
            mPages.push_back(std::move(page));
        }
        return;
    }
    // count stays one ahead of n: n is the last number given, count the next one due. Both advance
    // together, and only for pages that take a number.
    std::uint64_t count = 1;
    std::int64_t n = 0;
    for (int d = 0; d < pageCount; ++d) {
        KVStoryMapPage page;
        page.index = static_cast<std::uint64_t>(d);
        const std::optional<KVStoryMapPageSource::LockedRun> run = source.GetLockedRun(d);
        if (!run) {
            page.isUnlocked = true;
            page.label = source.GetPageLabel(d);
            // A page outside the runs repeats the last number given and does not use one up, so it
            // does not count towards the target length either.
            page.number = n;
            mPages.push_back(std::move(page));
            continue;
        }
        page.label = run->label;
        page.isInserted = run->inserted;
        if (!run->unnumbered) {
            ++count;
            page.number = ++n;
        }
        mPages.push_back(page);
        // Additional pages share the index of the laid-out page they follow. A run with 2 of them
        // after number 4 is numbered 5, 6 and 7, or not at all if the run is unnumbered.
        for (int extra = 0; extra < run->additionalPages; ++extra) {
            KVStoryMapPage added;
            added.index = static_cast<std::uint64_t>(d);
            added.label = run->label;
            added.isInserted = true;
            if (!run->unnumbered) {
                ++count;
                added.number = ++n;
            }
            mPages.push_back(std::move(added));
        }
    }
    // Fills up to the target: with three numbers given, count is 4, so a target of 5 adds the
    // pages 4 and 5.
    while (count <= target) {
        KVStoryMapPage page;
        page.index = count;
        page.label = std::to_string(count);
        page.number = n + 1;
        mPages.push_back(std::move(page));
        ++count;
        ++n;
    }
}

bool KVStoryMapPages::Place(int leftMargin, double pixelsPerPage) {
    if (mPlaced == std::make_pair(leftMargin, pixelsPerPage)) return false;
    mPlaced = std::make_pair(leftMargin, pixelsPerPage);
    bool moved = false;
    mNumbered.clear();
    // Each x from its index, not by adding up the widths: a sum drifts below a whole pixel (850
    // becoming 849.99...) and its integer part then lands one pixel early.
    for (std::size_t k = 0; k < mPages.size(); ++k) {
        KVStoryMapPage& page = mPages[k];
        const double x = leftMargin + static_cast<double>(k) * pixelsPerPage;
        moved = moved || page.x != x;
        page.x = x;
        // Unlocked pages need their own test because they carry a repeated number, while
        // unnumbered runs are known by -1. These are copies, so they are taken after x is set.
        if (!page.isUnlocked && page.number != -1) mNumbered.push_back(page);
    }
    return moved;
}

// With starts 0, 1000, 2500 and length 3000, offset 1750 is on page 1 with 750 of 1500 units
// before it, which gives 1.5. An offset past the end of the text is held at the end of the last
// page, 3.0. An empty page has share 0, which avoids a division by zero.
double KVStoryMapPages::GetPagePosition(int offset) const {
    if (offset <= 0) return 0;
    const auto after = std::upper_bound(mStarts.begin(), mStarts.end(), offset);
    const std::size_t page =
        after == mStarts.begin() ? 0 : static_cast<std::size_t>(after - mStarts.begin() - 1);
    const int start = mStarts[page];
    const int end = page + 1 < mStarts.size() ? mStarts[page + 1] : std::max(mTextLength, start);
    const double share =
        end > start ? std::min(1.0, static_cast<double>(offset - start) / (end - start)) : 0.0;
    return static_cast<double>(page) + share;
}

// A position is its page's index and its share of that page, which its page's start and end
// decide: the page's own start, the next page's, the text's length for the last page.
KVStoryMapPageShift KVStoryMapPages::CompareWith(const std::vector<int>& starts, int textLength) const {
    KVStoryMapPageShift shift;
    if (starts.empty() || mStarts.empty()) return shift;
    shift.valid = true;
    // The arguments are the older table and the members the newer one, so delta is positive when
    // the text grew.
    shift.delta = mTextLength - textLength;
    const std::size_t common = std::min(starts.size(), mStarts.size());
    std::size_t same = 0;
    while (same < common && starts[same] == mStarts[same]) ++same;
    if (same == starts.size() && same == mStarts.size() && textLength == mTextLength) {
        shift.keptBelow = std::numeric_limits<int>::max();
    } else {
        // A page before the last equal start ends where it did, so does every offset before it.
        shift.keptBelow = same >= 1 ? starts[same - 1] : std::numeric_limits<int>::min();
    }
    shift.shiftedFrom = std::numeric_limits<int>::max();
    // With another page count the later pages have other indices, so no position after the change
    // can be carried over.
    if (starts.size() != mStarts.size()) return shift;
    // Walks back from the end while each start moved by delta. Old starts 0, 100, 200, 300 with
    // length 380 against 0, 100, 210, 310 with length 390 give delta 10, keptBelow 100 and
    // shiftedFrom 200; offsets on the page between, which grew, must be read anew.
    std::size_t from = starts.size();
    while (from > 0 && mStarts[from - 1] == starts[from - 1] + shift.delta) --from;
    // Offsets at or before 0 all read 0: the shifted pages begin after the text's start.
    if (from < starts.size() && (from > 0 || shift.delta == 0)) shift.shiftedFrom = std::max(starts[from], 1);
    return shift;
}

int KVStoryMapPages::LastPageAtOrBefore(double x) const {
    int index = 0;
    // The scan stops at the first page right of x, which relies on the numbered pages standing in
    // ascending x.
    for (std::size_t i = 0; i < mNumbered.size() && mNumbered[i].x <= x; ++i)
        if (!mNumbered[i].isInserted) index = static_cast<int>(i);
    return index;
}

// The result indexes the numbered pages, not all records. With pages at 0, 50, an inserted one at
// 100 and one at 150, x = 120 gives 1.
int KVStoryMapPages::PageIndexAtX(double x, double rightEdge) const {
    if (mNumbered.empty()) return 0;
    return std::max(0, std::min(LastPageAtOrBefore(x), LastPageAtOrBefore(rightEdge)));
}
