#include "Common/Text/KVRangeRegion.h"

#include <algorithm>

KVRangeRegion::KVRangeRegion(const KVRangeRegion& region, const Range& clip) : KVSmartRanges(false) {
    for (const Range& range : region) {
        if (range.Overlaps(clip)) {
            MutableRanges().push_back({std::max(range.start, clip.start), std::min(range.end, clip.end)});
        }
    }
}

bool KVRangeRegion::Intersects(const Range& range) const {
    return std::any_of(begin(), end(), [&](const Range& r) { return r.Overlaps(range); });
}

// One merge pass over the ascending list: a range that overlaps or touches the current one joins it.
void KVRangeRegion::RemoveEmptyRanges() {
    KVSmartRanges::RemoveEmptyRanges();
    Ranges& ranges = MutableRanges();
    if (ranges.empty()) return;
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
    Ranges& ranges = MutableRanges();
    bool overlapped = false;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        Range& range = ranges[i];
        if (!range.Overlaps(cut)) {
            if (overlapped) break;
            continue;
        }
        overlapped = true;
        if (range.start < cut.start) {
            const int oldEnd = range.end;
            range.end = cut.start;
            if (cut.end < oldEnd) {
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
    RemoveEmptyRanges();
}
