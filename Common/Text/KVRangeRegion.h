#pragma once
// A sorted set of disjoint text ranges that follows insertions and deletions.

#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVSmartRanges.h"

// Dirty text of the idle text processors: ranges in UTF-16 code units, kept in ascending order of
// start, with overlapping and touching ranges merged into one. Add and the edit operations are
// the base's (flag off: ranges grow and shrink with edits); they normalise through
// RemoveEmptyRanges, which merges here.
class KVRangeRegion : public KVSmartRanges<KVGenericRange<int>> {
public:
    using Range = KVGenericRange<int>;

    KVRangeRegion() : KVSmartRanges(false) {}
    // The ranges as given, in the given order (callers give them sorted).
    explicit KVRangeRegion(const std::vector<Range>& ranges) : KVSmartRanges(ranges, false) {}
    // The parts of region's ranges that overlap clip (ranges that only touch it are left out).
    KVRangeRegion(const KVRangeRegion& region, const Range& clip);
    KVRangeRegion(const KVRangeRegion&) = default;
    KVRangeRegion& operator=(const KVRangeRegion&) = default;

    // True when some range overlaps the given one (touching does not count).
    bool Intersects(const Range& range) const;
    // Removes the offsets of the range from the set, splitting a range that contains it.
    void Subtract(const Range& range);
    // Removes empty ranges, then merges overlapping and touching neighbours.
    void RemoveEmptyRanges() override;
};
