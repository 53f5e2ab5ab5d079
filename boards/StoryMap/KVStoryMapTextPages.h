#pragma once
// KVStoryMapTextPages: the pages of a script's screenplay text, as the story map reads them.

#include <cstdint>
#include <vector>

#include "boards/StoryMap/KVStoryMapPageSource.h"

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
    // The page starts last read and what they were read under: the text's engine, its change mark,
    // the serial of its lines' changes and its length. Page starts move only with a line laid out
    // again or a change of the text, so while these stand the starts are answered as read.
    struct StartsKey {
        const void* engine = nullptr;
        std::uint64_t mark = 0;
        std::uint64_t lines = 0;
        int length = -1;
        bool operator==(const StartsKey&) const = default;
    };
    StartsKey mStartsKey;
    std::vector<int> mKeptStarts;
};
