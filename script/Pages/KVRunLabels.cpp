#include "script/Pages/KVRunLabels.h"

#include <cstdint>
#include <map>

namespace {

using Level = std::int64_t;
// Later runs counted per level and index, up to the first run of a lower level.
using LaterRuns = std::map<Level, std::map<std::int32_t, int>>;

int CountOf(const LaterRuns& later, Level level, std::int32_t index) {
    const auto atLevel = later.find(level);
    if (atLevel == later.end()) return 0;
    const auto atIndex = atLevel->second.find(index);
    return atIndex == atLevel->second.end() ? 0 : atIndex->second;
}

std::string BaseText(const KVPageRun& base, int firstPageNumber) {
    if (!base.GetLabel().empty()) return base.GetLabel();
    return std::to_string(std::int64_t{base.GetIndex()} + firstPageNumber);
}

}  // namespace

KVRunLabels::KVRunLabels(const std::vector<KVPageRun>& runs, int firstPageNumber)
    : mFirstPageNumber(firstPageNumber),
      mSameRuns(runs.size(), 0),
      mFirstLetterRuns(runs.size(), 0),
      mLabels(runs.size()) {
    CountLaterRuns(runs);
    BuildLabels(runs);
}

// Walking back, a run ends the forward scans of every earlier run of a higher level.
void KVRunLabels::CountLaterRuns(const std::vector<KVPageRun>& runs) {
    LaterRuns later;
    for (std::size_t i = runs.size(); i-- > 0;) {
        const Level level = runs[i].GetLevel();
        mSameRuns[i] = CountOf(later, level, runs[i].GetIndex());
        mFirstLetterRuns[i] = CountOf(later, level + 1, 0);
        later.erase(later.upper_bound(level), later.end());
        ++later[level][runs[i].GetIndex()];
    }
}

// Each run's letters are those of the nearest earlier run one level lower (since the base) plus
// its own group.
void KVRunLabels::BuildLabels(const std::vector<KVPageRun>& runs) {
    std::vector<std::string> letters(runs.size());
    std::map<Level, std::size_t> lastOfLevel;
    const KVPageRun* base = nullptr;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const KVPageRun& run = runs[i];
        const Level level = run.GetLevel();
        if (level == 0) {
            base = &run;
            lastOfLevel.clear();
        } else if (level > 0) {
            const auto parent = level > 1 ? lastOfLevel.find(level - 1) : lastOfLevel.end();
            if (parent != lastOfLevel.end()) letters[i] = letters[parent->second];
            letters[i] += std::string(static_cast<std::size_t>(mSameRuns[i]), 'a') + Letters(run.GetIndex());
            lastOfLevel[level] = i;
        }
        if (!run.GetLabel().empty())
            mLabels[i] = run.GetLabel();
        else
            mLabels[i] = (base ? BaseText(*base, mFirstPageNumber) : std::string()) + letters[i];
    }
}

std::string KVRunLabels::Letters(long long index) {
    if (index < 0) index = 0;
    std::string letters;
    for (unsigned long long n = static_cast<unsigned long long>(index) + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::string KVRunLabels::Merge(const std::string& a, const std::string& b) {
    const std::size_t aDash = a.find('-');
    const std::size_t bDash = b.find('-');
    const std::string first = aDash == std::string::npos ? a : a.substr(0, aDash);
    const std::string last = bDash == std::string::npos ? b : b.substr(bDash + 1);
    return first + "-" + last;
}
