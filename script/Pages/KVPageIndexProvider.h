#pragma once
// KVPageIndexProvider: what the locked-page manager asks of the pages of its text.

#include <cstdint>
#include <vector>

// The page layout of the text whose pages are locked, as the locked-page manager reads and
// changes it. The screenplay text answers through KVTextPageIndex; tests give fixed pages.
class KVPageIndexProvider {
public:
    // Whether a query lays the text out first or reads the layout as it stands.
    enum class Layout { kAsLaidOut = 0, kLayOut = 1 };

    virtual ~KVPageIndexProvider() = default;

    virtual int GetPageCount(Layout layout) = 0;
    // The page (from 0) of the line that holds the offset.
    virtual int GetPageIndexAt(int offset, Layout layout) = 0;
    // The offset where the page begins, as laid out.
    virtual int GetPageStart(int page) = 0;
    // Where every page begins, after laying the text out: one walk for all pages.
    virtual std::vector<int> GetPageStarts() = 0;
    virtual int GetTextLength() = 0;
    // The number the first page carries: the page-number offset plus one.
    virtual int GetFirstPageNumber() = 0;
    // The start of the paragraph that holds the selection start (without its break).
    virtual int GetSelectionParagraphStart() = 0;
    // Lays the pages out again over the offsets.
    virtual void Repaginate(int start, int end) = 0;
    // The pages as they stand were just locked: lines end at every page start now, and lines
    // broken for a page break that no longer falls there are broken again.
    virtual void PagesLocked() {}
    // The index of the highest revision set marked in the text or left by deleted text over the
    // offsets; -1 when none is.
    virtual int GetHighestRevisionIndex(int start, int end) = 0;
    // The id of the revision set at the index; -1 for none.
    virtual std::int32_t GetRevisionID(int index) = 0;
};
