#pragma once
// KVTextPageIndex: the pages of a screenplay text as the locked-page manager reads them.

#include "script/Pages/KVPageIndexProvider.h"

class KVSPText;

namespace TextEngine {
class PageStartsKeeper;
}

// Answers from the text's layout, its revision sets and its deleted-text runs. A query that lays
// the text out first lays out only what needs it. Holds the text without owning it. Given a
// keeper of page starts (its caller's, kept for this text), the page starts are read again only
// where the page breaks moved since the keeper's last reading.
class KVTextPageIndex : public KVPageIndexProvider {
public:
    explicit KVTextPageIndex(KVSPText& text, TextEngine::PageStartsKeeper* keeper = nullptr)
        : mText(text), mKeeper(keeper) {}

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
    TextEngine::PageStartsKeeper* mKeeper;
};
