#pragma once
// KVStoryMapTextPages: the pages of a script's screenplay text, as the story map reads them.

#include "boards/StoryMap/KVStoryMapPageSource.h"
#include "engine/layout/TEKeptPageStarts.h"

class KVScript;

// Answers from the script's text (not owned; the script may be null or have no text, which
// answers no pages). A locked page of a later lock level is an inserted page of the run before
// it; the inserted pages are laid out, so no page lies beyond the layout.
class KVStoryMapTextPages : public KVStoryMapPageSource {
public:
    explicit KVStoryMapTextPages(KVScript* script) : mScript(script) {}

    bool IsReady() override;
    bool IsPaginated() override;
    // The lines the read left marked are handed to the text's idle layout, started if need be.
    bool AwaitsLayout() override;
    int GetPageCount() override;
    std::string GetPageLabel(int page) override;
    bool HasLockedPages() override;
    std::optional<LockedRun> GetLockedRun(int page) override;
    std::vector<int> GetPageStarts() override;
    int GetTextLength() override;
    int CountInsertedPages(int) override { return 0; }
    KVGenericRange<int> GetSelection() override;
    // The text's label procedures' count and its starting page; none with locked pages.
    std::optional<std::pair<std::uint64_t, int>> GetLabelKey() override;

private:
    KVScript* mScript;
    std::vector<int> mStarts;
    // The text's page starts as last read, brought up to date where its page breaks moved.
    TextEngine::PageStartsKeeper mKeeper;
};
