#pragma once
// A sorted set of disjoint text ranges that follows insertions and deletions.

#include <cstddef>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVSmartRanges.h"

// Dirty text of the idle text processors: ranges in UTF-16 code units, kept in ascending order of
// start, with overlapping and touching ranges merged into one. Add and the edit operations give
// the base's results (flag off: ranges grow and shrink with edits; RemoveEmptyRanges merges here).
//
// A set that is merged (every range non-empty and apart from the next) follows an edit in the
// time of a binary search and of the ranges the edit touches: the ranges after an edit are not
// moved one by one but through one pending shift of every range from some index on, which the
// next edit moves to its own index (an edit near the one before, as a replace-all's, costs
// little) and which reading the ranges applies. Any other set takes the base's walk of all of
// its ranges, which merges it.
class KVRangeRegion : public KVSmartRanges<KVGenericRange<int>> {
public:
    using Range = KVGenericRange<int>;

    KVRangeRegion() : KVSmartRanges(false) {}
    // The ranges as given, in the given order (callers give them sorted).
    explicit KVRangeRegion(const std::vector<Range>& ranges);
    // The parts of region's ranges that overlap clip (ranges that only touch it are left out).
    KVRangeRegion(const KVRangeRegion& region, const Range& clip);
    KVRangeRegion(const KVRangeRegion& other);
    KVRangeRegion& operator=(const KVRangeRegion& other);

    // The ranges, with any pending shift applied.
    const_iterator begin() const;
    const_iterator end() const;
    const Range& operator[](std::size_t i) const;
    const Ranges& GetRanges() const;
    void Clear();

    void Read(KVIStream& in) override;
    void Write(KVOStream& out) override;
    // As the base's; a merged set merges only around the new range.
    void Add(const Range& range);
    // As the base's; see the class comment.
    void AdjustForInsertion(int offset, int length);
    void AdjustForDeletion(const Range& deleted);

    // True when some range overlaps the given one (touching does not count).
    bool Intersects(const Range& range) const;
    // Removes the offsets of the range from the set, splitting a range that contains it.
    void Subtract(const Range& range);
    // Removes empty ranges, then merges overlapping and touching neighbours.
    void RemoveEmptyRanges() override;

private:
    // Whether the edits may take the quick form: flag off and the set merged.
    bool IsQuick() const { return mMerged && !GetFlag(); }
    static bool IsMerged(const Ranges& ranges);
    // Applies the pending shift to the stored ranges.
    void Settle() const;
    Ranges& Stored() const { return const_cast<KVRangeRegion*>(this)->MutableRanges(); }
    Range At(std::size_t i) const;
    void Set(std::size_t i, const Range& range);
    void Insert(std::size_t at, const Range& range);
    void Erase(std::size_t first, std::size_t last);
    // Moves every range from index `from` on by delta.
    void ShiftFrom(std::size_t from, int delta);
    // The first index whose range ends at or after the offset.
    std::size_t FirstEndingAtOrAfter(int offset) const;
    // The first index whose range starts after the offset.
    std::size_t FirstStartingAfter(int offset) const;
    // The base's merge over the ranges [first, last), carried on past last while the merged range
    // reaches the next one; the ranges outside must already be merged among themselves.
    void MergeWithin(std::size_t first, std::size_t last);

    // The stored ranges from index mShiftFrom on are mShift units before where they are.
    mutable std::size_t mShiftFrom = 0;
    mutable int mShift = 0;
    bool mMerged = true;
};
