#pragma once
// Pages for the story map tests: a fixed number of equally long pages, their locked runs and the
// text's selection as the test sets them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "boards/StoryMap/KVStoryMapPageSource.h"

namespace storymaptest {

class SMFakePages : public KVStoryMapPageSource {
public:
    int pageCount = 0;
    int charsPerPage = 100;
    bool ready = true;
    bool paginated = true;
    KVGenericRange<int> selection{0, 0};
    std::map<int, LockedRun> runs;
    bool locked = false;
    // The text length; every page holds charsPerPage of it when 0.
    int textLength = 0;
    int* rebuilds = nullptr;
    // The labels are "<prefix><number>"; a source that knows what they are made from gives the key.
    std::string labelPrefix;
    std::optional<std::pair<std::uint64_t, int>> labelKey;
    int labelsAsked = 0;

    bool IsReady() override { return ready; }
    bool IsPaginated() override { return paginated; }
    int GetPageCount() override {
        if (rebuilds) ++*rebuilds;
        return pageCount;
    }
    std::string GetPageLabel(int page) override {
        ++labelsAsked;
        return labelPrefix + std::to_string(page + 1);
    }
    std::optional<std::pair<std::uint64_t, int>> GetLabelKey() override { return labelKey; }
    bool HasLockedPages() override { return locked; }
    std::optional<LockedRun> GetLockedRun(int page) override {
        const auto found = runs.find(page);
        if (found == runs.end()) return std::nullopt;
        return found->second;
    }
    std::vector<int> GetPageStarts() override {
        std::vector<int> starts;
        const int length = GetTextLength();
        const int count = pageCount > 0 ? pageCount : 1;
        for (int page = 0; page < count; ++page)
            starts.push_back(static_cast<int>(static_cast<long long>(length) * page / count));
        return starts;
    }
    int GetTextLength() override { return textLength > 0 ? textLength : pageCount * charsPerPage; }
    int CountInsertedPages(int) override { return 0; }
    KVGenericRange<int> GetSelection() override { return selection; }
};

}  // namespace storymaptest
