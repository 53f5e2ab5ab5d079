#pragma once
// KVRunLabels: the labels of all locked-page runs, worked out together.

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

#include "script/Pages/KVPageRun.h"

// A run keeps its stored label; without one it is named after its base, the nearest run of level
// 0 at or before it (the base's stored label, else its index plus the first page number), followed
// by one letter group per lock level, lowest first: the group of a level-k run is one "a" for each
// later run of level k with the same index (before the first run of a lower level), then the
// letter of its index. The groups of the lower levels are those of the nearest earlier run one
// level lower, which brings its stored label when it has one. Letters run A to Z, then bA to bZ,
// cA... (see Letters), so that a label never leaves the letters and no two places of a level or
// of two levels read alike. Built in one pass back and one forward over the runs; it stays valid
// while the runs keep their levels, indices and labels (offsets may change).
class KVRunLabels {
public:
    KVRunLabels(const std::vector<KVPageRun>& runs, int firstPageNumber);

    // The label of the run at the index.
    const std::string& GetRunLabel(std::size_t index) const { return mLabels[index]; }
    // The number of later runs, before the first run of the same or a lower level, that have the
    // next level and index 0: pages added before an existing "A" of that run are its "aA", "aB"...
    int GetLeadingA(std::size_t index) const { return mFirstLetterRuns[index]; }
    int GetFirstPageNumber() const { return mFirstPageNumber; }
    // The position of the run's base: the nearest run of level 0 at or before it (the run itself
    // when there is none).
    std::size_t GetBase(std::size_t index) const { return mBases[index]; }

    // prefix, leadingA times "a" and the letters of the place, with more "a" before the letters
    // while a run has that label already: a label that pages folded or removed left behind is
    // never given again.
    std::string GetFreeLabel(const std::string& prefix, int leadingA, long long place) const;

    // The letters of a place within a level: 0 is "A", 25 "Z", 26 "bA", 51 "bZ", 52 "cA"... 675
    // "zZ", 676 "bbA"; a negative place counts as 0.
    static std::string Letters(long long index);
    // The first part of a (up to its first "-"), "-", then the last part of b (after its first "-").
    static std::string Merge(const std::string& a, const std::string& b);

private:
    void CountLaterRuns(const std::vector<KVPageRun>& runs);
    void BuildLabels(const std::vector<KVPageRun>& runs);

    int mFirstPageNumber;
    std::vector<int> mSameRuns;
    std::vector<int> mFirstLetterRuns;
    std::vector<std::size_t> mBases;
    std::vector<std::string> mLabels;
    // Every run's label.
    std::unordered_set<std::string> mTaken;
};
