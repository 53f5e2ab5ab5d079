#pragma once
// A sorted set of disjoint text ranges that follows insertions and deletions.

#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVSmartRanges.h"

// Dirty text of the idle text processors: ranges in UTF-16 code units, kept in ascending order of
// start, with overlapping and touching ranges merged into one.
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

    // Inserts the range after every range that starts at or before it, then normalises.
    void Add(const Range& range);
    // True when some range overlaps the given one (touching does not count).
    bool Intersects(const Range& range) const;
    // Removes the offsets of the range from the set, splitting a range that contains it.
    void Subtract(const Range& range);
    // Follows `length` characters inserted at `offset`: the range at the offset grows, later ones move.
    void AdjustForInsertion(int offset, int length);
    // Follows the deletion of the characters of the range: parts inside it go, later ranges move.
    void AdjustForDeletion(const Range& range);
    // Removes empty ranges, then merges overlapping and touching neighbours.
    void RemoveEmptyRanges() override;
};
