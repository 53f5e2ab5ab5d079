/*
 * Keeps a list of text ranges in step with edits. Add and the two Adjust methods first ask
 * IsQuick: a merged list is searched by bisection, changed around the edit, and its tail moved by
 * ShiftFrom, while any other list is settled and handed to the base. At, Set and Insert take and
 * give true positions, although the stored values from mShiftFrom on lag by mShift. Code that
 * works on the stored list directly therefore settles it first. mMerged chooses the path, so it
 * must not be true for a list with empty, touching or unordered ranges.
 */
#include "Common/Text/KVRangeRegion.h"

#include <algorithm>

KVRangeRegion::KVRangeRegion(const std::vector<Range>& ranges)
    : KVSmartRanges(ranges, false), mMerged(IsMerged(ranges)) {}

KVRangeRegion::KVRangeRegion(const KVRangeRegion& region, const Range& clip) : KVSmartRanges(false) {
    // Iterating settles the source first, so the clip meets true positions. Clipping [0,7) and
    // [10,20) to [5,12) leaves [5,7) and [10,12).
    for (const Range& range : region) {
        if (range.Overlaps(clip)) {
            MutableRanges().push_back({std::max(range.start, clip.start), std::min(range.end, clip.end)});
        }
    }
    mMerged = IsMerged(MutableRanges());
}

// A copy holds no pending shift: a const copy is never written to.
KVRangeRegion::KVRangeRegion(const KVRangeRegion& other)
    : KVSmartRanges(other.GetRanges(), other.GetFlag()), mMerged(other.mMerged) {}

KVRangeRegion& KVRangeRegion::operator=(const KVRangeRegion& other) {
    if (this == &other) return *this;
    MutableRanges() = other.GetRanges();
    // The list just copied is already settled; a shift left over from the old list would move the
    // new ranges.
    mShiftFrom = 0;
    mShift = 0;
    mMerged = other.mMerged;
    return *this;
}

// Touching counts as unmerged: [0,5) and [5,8) fail, [0,5) and [6,8) pass. An empty list passes.
bool KVRangeRegion::IsMerged(const Ranges& ranges) {
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        if (ranges[i].end <= ranges[i].start) return false;
        if (i > 0 && ranges[i - 1].end >= ranges[i].start) return false;
    }
    return true;
}

KVRangeRegion::const_iterator KVRangeRegion::begin() const {
    Settle();
    return KVSmartRanges::begin();
}

KVRangeRegion::const_iterator KVRangeRegion::end() const {
    Settle();
    return KVSmartRanges::end();
}

const KVRangeRegion::Range& KVRangeRegion::operator[](std::size_t i) const {
    Settle();
    return KVSmartRanges::operator[](i);
}

const KVRangeRegion::Ranges& KVRangeRegion::GetRanges() const {
    Settle();
    return KVSmartRanges::GetRanges();
}

void KVRangeRegion::Clear() {
    KVSmartRanges::Clear();
    mShiftFrom = 0;
    mShift = 0;
    mMerged = true;
}

void KVRangeRegion::Read(KVIStream& in) {
    // Leaves no shift pending, which would otherwise move the ranges about to be read.
    Settle();
    KVSmartRanges::Read(in);
    mMerged = IsMerged(MutableRanges());
}

void KVRangeRegion::Write(KVOStream& out) {
    Settle();
    KVSmartRanges::Write(out);
}

// Const because the reading methods call it, yet it may rewrite the stored ranges. With a zero
// shift mShiftFrom has no meaning, so it may keep an old value.
void KVRangeRegion::Settle() const {
    if (mShift == 0) return;
    Ranges& ranges = Stored();
    for (std::size_t i = mShiftFrom; i < ranges.size(); ++i) {
        ranges[i].start += mShift;
        ranges[i].end += mShift;
    }
    mShiftFrom = 0;
    mShift = 0;
}

// With a shift of 3 from index 2, a stored [10,12) at index 2 is returned as [13,15).
KVRangeRegion::Range KVRangeRegion::At(std::size_t i) const {
    const Range& stored = KVSmartRanges::operator[](i);
    if (mShift == 0 || i < mShiftFrom) return stored;
    return {stored.start + mShift, stored.end + mShift};
}

// The inverse of At: takes off the shift that At will add for this index.
void KVRangeRegion::Set(std::size_t i, const Range& range) {
    const int shift = i < mShiftFrom ? 0 : mShift;
    MutableRanges()[i] = {range.start - shift, range.end - shift};
}

void KVRangeRegion::Insert(std::size_t at, const Range& range) {
    Ranges& ranges = MutableRanges();
    // A range put in before the shifted tail is stored as it is, and the tail begins one index
    // later. At mShiftFrom or beyond, the new range joins the tail and is stored less the shift.
    if (mShift != 0 && at < mShiftFrom) {
        ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(at), range);
        ++mShiftFrom;
        return;
    }
    const int shift = mShift;
    ranges.insert(ranges.begin() + static_cast<std::ptrdiff_t>(at),
                  Range{range.start - shift, range.end - shift});
}

void KVRangeRegion::Erase(std::size_t first, std::size_t last) {
    if (first >= last) return;
    // Keeps mShiftFrom on the same surviving range. If the erased span reaches into the tail, the
    // tail now begins where the span began.
    if (mShiftFrom >= last) {
        mShiftFrom -= last - first;
    } else if (mShiftFrom > first) {
        mShiftFrom = first;
    }
    Ranges& ranges = MutableRanges();
    ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(first),
                 ranges.begin() + static_cast<std::ptrdiff_t>(last));
}

void KVRangeRegion::ShiftFrom(std::size_t from, int delta) {
    if (delta == 0) return;
    Ranges& ranges = MutableRanges();
    if (mShift == 0) {
        mShiftFrom = from;
        mShift = delta;
        return;
    }
    // Only one shift can be pending, so the ranges between the two starting points are brought up
    // to date here. With 3 pending from index 2, a shift of 4 from index 5 adds 3 to ranges 2 to 4
    // and leaves 7 pending from 5.
    if (from >= mShiftFrom) {
        const std::size_t stop = std::min(from, ranges.size());
        for (std::size_t i = mShiftFrom; i < stop; ++i) {
            ranges[i].start += mShift;
            ranges[i].end += mShift;
        }
        mShiftFrom = from;
    } else {
        // The new shift begins earlier: with 3 pending from index 2, a shift of 4 from index 1
        // adds 4 to range 1 and leaves 7 pending from 2.
        for (std::size_t i = from; i < mShiftFrom; ++i) {
            ranges[i].start += delta;
            ranges[i].end += delta;
        }
    }
    mShift += delta;
}

// Bisection on the ends works because in a merged list they ascend just as the starts do.
std::size_t KVRangeRegion::FirstEndingAtOrAfter(int offset) const {
    std::size_t low = 0;
    std::size_t high = size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (At(middle).end < offset) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

std::size_t KVRangeRegion::FirstStartingAfter(int offset) const {
    std::size_t low = 0;
    std::size_t high = size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (At(middle).start <= offset) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

void KVRangeRegion::MergeWithin(std::size_t first, std::size_t last) {
    // Results are gathered apart, since writing them back at once could overwrite ranges not yet
    // read. Empty ranges are dropped.
    std::vector<Range> merged;
    for (std::size_t i = first; i < last; ++i) {
        const Range next = At(i);
        if (next.end <= next.start) continue;
        if (!merged.empty() && merged.back().start <= next.end && merged.back().end >= next.start) {
            merged.back() = {std::min(merged.back().start, next.start),
                             std::max(merged.back().end, next.end)};
        } else {
            merged.push_back(next);
        }
    }
    // Growth can reach ranges beyond last. Adding [5,10) to [0,5) and [10,15) first gives [0,10),
    // which then takes in [10,15) and becomes [0,15).
    while (!merged.empty() && last < size()) {
        const Range next = At(last);
        Range& kept = merged.back();
        if (!(kept.start <= next.end && kept.end >= next.start)) break;
        kept = {std::min(kept.start, next.start), std::max(kept.end, next.end)};
        ++last;
    }
    for (std::size_t i = 0; i < merged.size(); ++i) Set(first + i, merged[i]);
    Erase(first + merged.size(), last);
}

void KVRangeRegion::Add(const Range& range) {
    if (!IsQuick()) {
        Settle();
        KVSmartRanges::Add(range);
        return;
    }
    if (range.end <= range.start) return;  // the base's merge takes it out again
    const std::size_t at = FirstStartingAfter(range.start);
    Insert(at, range);
    // Only the range before the new one can reach it from the left; those it reaches on the right
    // are picked up by the merge.
    MergeWithin(at > 0 ? at - 1 : at, at + 1);
}

void KVRangeRegion::AdjustForInsertion(int offset, int length) {
    if (!IsQuick()) {
        Settle();
        KVSmartRanges::AdjustForInsertion(offset, length);
        return;
    }
    if (length <= 0) return;
    // The range that holds the offset (at its start, inside or at its end) grows; the ones after
    // it move.
    const std::size_t first = FirstEndingAtOrAfter(offset);
    if (first < size() && At(first).start <= offset) {
        const Range grown = At(first);
        Set(first, {grown.start, grown.end + length});
        ShiftFrom(first + 1, length);
    } else {
        // The offset lies in a gap or past the last range, so nothing grows.
        ShiftFrom(first, length);
    }
}

void KVRangeRegion::AdjustForDeletion(const Range& deleted) {
    if (!IsQuick()) {
        Settle();
        KVSmartRanges::AdjustForDeletion(deleted);
        return;
    }
    const int a = deleted.start;
    const int b = deleted.end;
    if (b <= a) return;
    const int count = b - a;
    // The ranges that meet the deleted units lose them; those after move back.
    const std::size_t first = FirstEndingAtOrAfter(a);
    const std::size_t after = std::max(first, FirstStartingAfter(b));
    for (std::size_t i = first; i < after; ++i) {
        const Range range = At(i);
        // Deleting [5,10) turns [3,7) into [3,5), [8,9) into the empty [5,5), and [8,12) into
        // [5,7).
        if (range.start <= a) {
            Set(i, {range.start, range.end - std::min(count, range.end - a)});
        } else if (range.end <= b) {
            Set(i, {a, a});
        } else {
            Set(i, {a, range.end - count});
        }
    }
    ShiftFrom(after, -count);
    // Drops the emptied ranges and joins those the deletion brought together: [3,7) and [9,12)
    // less [5,10) become [3,5) and [5,7), then [3,7).
    MergeWithin(first > 0 ? first - 1 : first, std::min(after + 1, size()));
}

bool KVRangeRegion::Intersects(const Range& range) const {
    return std::any_of(begin(), end(), [&](const Range& r) { return r.Overlaps(range); });
}

// One merge pass over the ascending list: a range that overlaps or touches the current one joins it.
void KVRangeRegion::RemoveEmptyRanges() {
    Settle();
    KVSmartRanges::RemoveEmptyRanges();
    Ranges& ranges = MutableRanges();
    mMerged = true;
    if (ranges.empty()) return;
    // Compacts in place: current is the last range kept and never passes i, so no unread range is
    // overwritten.
    std::size_t current = 0;
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        Range& kept = ranges[current];
        const Range& next = ranges[i];
        if (kept.start <= next.end && kept.end >= next.start) {
            kept = {std::min(kept.start, next.start), std::max(kept.end, next.end)};
        } else {
            ranges[++current] = next;
        }
    }
    ranges.resize(current + 1);
}

void KVRangeRegion::Subtract(const Range& cut) {
    if (cut.start >= cut.end) return;
    Settle();
    // The walk empties ranges before it merges: the Add inside it takes the base's form.
    mMerged = false;
    Ranges& ranges = MutableRanges();
    bool overlapped = false;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        Range& range = ranges[i];
        if (!range.Overlaps(cut)) {
            // The list ascends, so after the overlapping ranges no later one can meet the cut.
            if (overlapped) break;
            continue;
        }
        overlapped = true;
        if (range.start < cut.start) {
            const int oldEnd = range.end;
            range.end = cut.start;
            if (cut.end < oldEnd) {
                // Cutting [3,5) out of [0,10) leaves [0,3) here and adds [5,10). The loop must end
                // at once, because the list has changed under the reference and the index.
                Add({cut.end, oldEnd});  // the part after the cut; Add normalises
                break;
            }
        } else if (cut.end < range.end) {
            range.start = cut.end;
            break;
        } else {
            range.end = range.start;  // wholly inside the cut
        }
    }
    // Also sets mMerged again, which lets later edits take the quick form.
    RemoveEmptyRanges();
}
