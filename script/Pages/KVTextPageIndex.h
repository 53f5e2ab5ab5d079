#pragma once
// KVTextPageIndex: the pages of a screenplay text as the locked-page manager reads them.

#include "script/Pages/KVPageIndexProvider.h"

class KVSPText;

// Answers from the text's layout, its revision sets and its deleted-text runs. A query that lays
// the text out first lays out only what needs it. Holds the text without owning it.
class KVTextPageIndex : public KVPageIndexProvider {
public:
    explicit KVTextPageIndex(KVSPText& text) : mText(text) {}

    int GetPageCount(Layout layout) override;
    int GetPageIndexAt(int offset, Layout layout) override;
    int GetPageStart(int page) override;
    std::vector<int> GetPageStarts() override;
    int GetTextLength() override;
    int GetFirstPageNumber() override;
    int GetSelectionParagraphStart() override;
    void Repaginate(int start, int end) override;
    void PagesLocked() override;
    int GetHighestRevisionIndex(int start, int end) override;
    std::int32_t GetRevisionID(int index) override;

private:
    void LayOutUpTo(int offset);

    KVSPText& mText;
};
