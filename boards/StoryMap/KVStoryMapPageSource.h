#pragma once
// KVStoryMapPageSource: what the story map reads of its script's pages.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Text/KVGenericRange.h"

// The pages of the text a story map lays out: how many there are, their labels, their locked page
// runs and where a text offset lies among them. The script's text answers through
// KVStoryMapTextPages; tests and benchmarks give fixed pages. Offsets are UTF-16 offsets of the
// screenplay text; page positions are in pages from the top of the first page.
class KVStoryMapPageSource {
public:
    // The locked page run recorded for a laid-out page. An inserted page (an A-page) is a page of
    // its own that continues the run before it; an unnumbered run adds no page number.
    struct LockedRun {
        std::string label;
        bool unnumbered = false;
        bool inserted = false;
        // Additional pages of the run that are not laid out on their own.
        int additionalPages = 0;
    };

    virtual ~KVStoryMapPageSource() = default;

    // Whether the text has a layout that pages can be read from (a script still loading has not).
    virtual bool IsReady() = 0;
    virtual bool IsPaginated() = 0;
    // Whether the text's later pages are being laid out in idle time (a script just opened): the
    // map then waits for that layout's end, which the text announces, instead of laying every
    // page out itself.
    virtual bool AwaitsLayout() { return false; }
    // The laid-out page count (the text laid out first).
    virtual int GetPageCount() = 0;
    // The text's own label of the page (counted from 0).
    virtual std::string GetPageLabel(int page) = 0;
    virtual bool HasLockedPages() = 0;
    // The run recorded for the page; none when no locked run covers it.
    virtual std::optional<LockedRun> GetLockedRun(int page) = 0;
    // Where every laid-out page begins, in ascending order (at least one entry, 0), and the
    // text's length: the page table page positions are read from.
    virtual std::vector<int> GetPageStarts() = 0;
    virtual int GetTextLength() = 0;
    // The additional pages of the locked runs whose first offset lies before the offset.
    virtual int CountInsertedPages(int offset) = 0;
    // The text's selection.
    virtual KVGenericRange<int> GetSelection() = 0;
    // What the labels of pages without locked runs are made from, as a key: equal keys give
    // each page the label it had. None when the source cannot tell (every label is asked again).
    virtual std::optional<std::pair<std::uint64_t, int>> GetLabelKey() { return std::nullopt; }
};
