#pragma once
// KVRevisionFinder: the forward search for text marked with a revision set.

#include <climits>
#include <cstdint>

class KVFolioText;
class KVRangeSpec;

// Finds where the characters marked with a revision set (their custom style) begin.
class KVRevisionFinder {
public:
    // The answer when no marked character is found.
    static constexpr int kNotFound = INT_MAX;

    // The first offset in the range whose character carries the mark; kNotFound when none does
    // (also for an empty or unresolved range).
    static int FindNextMark(KVFolioText& text, const KVRangeSpec& range, std::int32_t mark);
};
