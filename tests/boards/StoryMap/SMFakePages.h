#pragma once
// Pages for the story map tests: a fixed number of equally long pages, their locked runs and the
// text's selection as the test sets them.

#include <map>
#include <optional>
#include <string>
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

    bool IsReady() override { return ready; }
    bool IsPaginated() override { return paginated; }
    int GetPageCount() override {
        if (rebuilds) ++*rebuilds;
        return pageCount;
    }
    std::string GetPageLabel(int page) override { return std::to_string(page + 1); }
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
