#pragma once
// KVStoryMapPages: the page tables of a story map and the page positions of text offsets.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Text/KVGenericRange.h"

class KVStoryMapPageSource;

// What a change of the page table left of the page positions, for offsets of the table before it:
// an offset below keptBelow reads the same position at the same offset, one at or past
// shiftedFrom the same position at the offset moved by delta (the text's change of length).
struct KVStoryMapPageShift {
    int delta = 0;
    int keptBelow = 0;
    int shiftedFrom = 0;
    bool valid = false;

    // Whether the offset `after` of the new table reads the page position `before` read in the old.
    bool Keeps(int before, int after) const {
        return valid && ((after == before && before < keptBelow) ||
                         (after == before + delta && before >= shiftedFrom && after > 0));
    }
};

// One page the story map shows: its place among the text's pages (or the running count past the
// text's end), its ruler label, the number it is labelled by (-1 for none), its left edge in board
// pixels, and whether a locked page run leaves it uncovered or made it as an additional page.
struct KVStoryMapPage {
    std::uint64_t index = 0;
    std::string label;
    std::int64_t number = -1;
    double x = 0;
    bool isUnlocked = false;
    bool isInserted = false;

    friend bool operator==(const KVStoryMapPage&, const KVStoryMapPage&) = default;
};

// The pages shown (every laid-out page, then the pages still missing to the target length) and
// the numbered ones among them, by which page goals are placed and x positions are read back;
// and the text's page table, from which the page position of an offset is read by a binary
// search instead of a walk over the text. Rebuilt when the view, the pagination or the target
// length change, never while drawing.
class KVStoryMapPages {
public:
    using Pages = std::vector<KVStoryMapPage>;

    // Makes the records from the source's pages and the target length (pages; below 0 counts as 0);
    // answers whether they differ from those before. Without locked pages, records of the same
    // count under the same label key are kept as they are.
    bool Rebuild(KVStoryMapPageSource& source, int targetLength);
    // Page k starts at leftMargin + k x pixelsPerPage; the numbered pages are collected again.
    // Answers whether a page moved: records kept by Rebuild at the margin and width they were
    // placed at are left where they are.
    bool Place(int leftMargin, double pixelsPerPage);

    const Pages& GetPages() const { return mPages; }
    const Pages& GetNumberedPages() const { return mNumbered; }
    // The number of records, an empty table counted as one page so that a page always has a width.
    std::size_t GetDivisor() const { return mPages.empty() ? 1 : mPages.size(); }

    // The page position of the offset: its page in the page table plus the share of that page's
    // text before it. 0 at the start of the text.
    double GetPagePosition(int offset) const;
    // The text's page starts and length the positions are read from.
    const std::vector<int>& GetPageStarts() const { return mStarts; }
    int GetTextLength() const { return mTextLength; }
    // Where the positions of the table read from `starts` and `textLength` hold in this one: the
    // pages before the first start that differs, and the pages from which on every start moved
    // by the change of the text's length (a table of the same page count).
    KVStoryMapPageShift CompareWith(const std::vector<int>& starts, int textLength) const;
    // The index of the numbered page at x: the last one starting at or before x that is not an
    // inserted page (an inserted page answers the page before it), never past the page at
    // rightEdge and never below 0; 0 without numbered pages.
    int PageIndexAtX(double x, double rightEdge) const;

private:
    int LastPageAtOrBefore(double x) const;
    void RebuildRecords(KVStoryMapPageSource& source, int pageCount, std::uint64_t target);

    Pages mPages;
    Pages mNumbered;
    // What the records were made with, while they were made without locked pages: the page count,
    // the target length and the label key; and where they were placed (none since rebuilt).
    struct Made {
        int pageCount = 0;
        int target = 0;
        std::pair<std::uint64_t, int> labelKey;
        bool operator==(const Made&) const = default;
    };
    std::optional<Made> mMade;
    std::optional<std::pair<int, double>> mPlaced;
    std::vector<int> mStarts{0};
    int mTextLength = 0;
};
