#include "script/Pages/KVRunLabels.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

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
      mBases(runs.size(), 0),
      mLabels(runs.size()) {
    for (const KVPageRun& run : runs)
        if (!run.GetLabel().empty()) mTaken.insert(run.GetLabel());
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

// A run of level k is named after the nearest earlier run of level k - 1 since its base (the base
// itself for level 1, or when there is none): that run's label with the run's own group after it.
// Taking the stored label of that run, not letters worked out anew, keeps a new page's label
// apart from pages named before runs were folded or removed.
void KVRunLabels::BuildLabels(const std::vector<KVPageRun>& runs) {
    std::map<Level, std::size_t> lastOfLevel;
    const KVPageRun* base = nullptr;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const KVPageRun& run = runs[i];
        const Level level = run.GetLevel();
        if (level == 0) {
            base = &run;
            lastOfLevel.clear();
        }
        mBases[i] = base ? static_cast<std::size_t>(base - runs.data()) : i;
        std::string computed = base ? BaseText(*base, mFirstPageNumber) : std::string();
        if (level > 0) {
            const auto parent = lastOfLevel.find(level - 1);
            if (parent != lastOfLevel.end()) computed = mLabels[parent->second];
            lastOfLevel[level] = i;
            if (run.GetLabel().empty()) computed = GetFreeLabel(computed, mSameRuns[i], run.GetIndex());
        }
        mLabels[i] = run.GetLabel().empty() ? std::move(computed) : run.GetLabel();
        mTaken.insert(mLabels[i]);
    }
}

std::string KVRunLabels::GetFreeLabel(const std::string& prefix, int leadingA, long long place) const {
    const std::string letters = Letters(place);
    std::string label = prefix + std::string(static_cast<std::size_t>(std::max(leadingA, 0)), 'a') + letters;
    while (mTaken.count(label) != 0) label.insert(label.size() - letters.size(), 1, 'a');
    return label;
}

// A level's letters are followed by the letters of the levels after it, so every place past Z
// keeps one upper-case letter last and puts the rest before it in lower case (b to z, without the
// "a" that counts earlier pages): no place reads as two places of two levels.
std::string KVRunLabels::Letters(long long index) {
    constexpr unsigned long long kLetters = 26;
    constexpr unsigned long long kPrefixLetters = 25;
    const unsigned long long place = index < 0 ? 0 : static_cast<unsigned long long>(index);
    std::string letters(1, static_cast<char>('A' + place % kLetters));
    for (unsigned long long n = place / kLetters; n > 0; n = (n - 1) / kPrefixLetters)
        letters.insert(letters.begin(), static_cast<char>('b' + (n - 1) % kPrefixLetters));
    return letters;
}

std::string KVRunLabels::Merge(const std::string& a, const std::string& b) {
    const std::size_t aDash = a.find('-');
    const std::size_t bDash = b.find('-');
    const std::string first = aDash == std::string::npos ? a : a.substr(0, aDash);
    const std::string last = bDash == std::string::npos ? b : b.substr(bDash + 1);
    return first + "-" + last;
}
