/*
 * Chooses a screen frame for a rectangle and computes moved or centred rectangles, without keeping
 * any state. ChooseFrame runs up to three searches, from strictest to loosest, and takes the first
 * winner that is not empty. Sums, gaps and areas are compared in 64 bits, so that large
 * coordinates do not overflow int.
 */
#include "Common/Graphics/KVGraphicsScreens.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace {

using Rect = KVGenericRect<int>;

enum class Overlap { kRequired, kIgnored };

// Widens before subtracting: from -2000000000 to 2000000000 is 4000000000, which an int cannot
// hold.
std::int64_t Gap(int from, int to) {
    return static_cast<std::int64_t>(to) - from;
}

std::int64_t OverlapArea(const Rect& a, const Rect& b) {
    const Rect common = a.Intersection(b);
    // One factor is widened before the product: 70000 by 70000 is already beyond int.
    return static_cast<std::int64_t>(common.width) * common.height;
}

std::optional<Rect> LargestOverlap(const std::vector<Rect>& frames, const Rect& rect) {
    std::optional<Rect> best;
    std::int64_t bestArea = 0;
    for (const Rect& frame : frames) {
        const std::int64_t area = OverlapArea(frame, rect);
        // The strict test against a start of 0 means that a frame sharing no area never becomes
        // the answer, and that the earlier of two equal frames stays.
        if (area > bestArea) {
            bestArea = area;
            best = frame;
        }
    }
    return best;
}

// Distance from the rectangle to the frame along the axes on which one lies wholly beyond the
// other; with kRequired only when they overlap along the other axis. INT_MAX when none applies.
std::int64_t Distance(const Rect& frame, const Rect& rect, Overlap overlap) {
    std::int64_t distance = INT_MAX;
    // Strict comparisons: a rectangle ending at x 10 does not overlap a frame that starts at x 10.
    const bool horizontal = rect.x < frame.Right() && frame.x < rect.Right();
    const bool vertical = rect.y < frame.Bottom() && frame.y < rect.Bottom();
    if (horizontal || overlap == Overlap::kIgnored) {
        if (rect.Bottom() < frame.y) distance = std::min(distance, Gap(rect.Bottom(), frame.y));
        if (frame.Bottom() < rect.y) distance = std::min(distance, Gap(frame.Bottom(), rect.y));
    }
    // With kIgnored both axes may contribute, and the smaller gap wins instead of the diagonal: a
    // frame 300 to the right and 40 below gives 40.
    if (vertical || overlap == Overlap::kIgnored) {
        if (rect.Right() < frame.x) distance = std::min(distance, Gap(rect.Right(), frame.x));
        if (frame.Right() < rect.x) distance = std::min(distance, Gap(frame.Right(), rect.x));
    }
    return distance;
}

std::optional<Rect> Nearest(const std::vector<Rect>& frames, const Rect& rect, Overlap overlap) {
    std::optional<Rect> best;
    std::int64_t bestDistance = INT_MAX;
    for (const Rect& frame : frames) {
        const std::int64_t distance = Distance(frame, rect, overlap);
        // INT_MAX marks a frame without a usable distance; since the test is strict, such a frame
        // is never chosen.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = frame;
        }
    }
    return best;
}

// Tests only the winner of a search. If that frame is empty, ChooseFrame goes on to the next
// search and does not try the runner-up.
bool Accepts(const std::optional<Rect>& answer) {
    return answer && !answer->IsEmpty();
}

// One axis of MoveInside: the near edge is tested first.
int MoveSpan(int start, int length, int areaStart, int areaLength) {
    if (start < areaStart) return areaStart;
    // A span of 300 starting at 900 in an area from 0 to 1000 would end at 1200, so it moves to
    // 700. A span longer than the area that starts inside it is also aligned at the far end, which
    // puts its start before the area: length 1200 gives -200.
    if (static_cast<std::int64_t>(start) + length > static_cast<std::int64_t>(areaStart) + areaLength) {
        return areaStart + areaLength - length;
    }
    return start;
}

}  // namespace

Rect KVGraphicsScreens::ChooseFrame(const std::vector<Rect>& frames, const Rect& rect) {
    if (auto answer = LargestOverlap(frames, rect); Accepts(answer)) return *answer;
    if (auto answer = Nearest(frames, rect, Overlap::kRequired); Accepts(answer)) return *answer;
    if (auto answer = Nearest(frames, rect, Overlap::kIgnored); Accepts(answer)) return *answer;
    return frames.empty() ? Rect() : frames.front();
}

Rect KVGraphicsScreens::MoveInside(const Rect& rect, const Rect& area) {
    return Rect(MoveSpan(rect.x, rect.width, area.x, area.width),
                MoveSpan(rect.y, rect.height, area.y, area.height), rect.width, rect.height);
}

Rect KVGraphicsScreens::Center(const Rect& rect, const Rect& area, Placement placement) {
    // The divisor applies to y alone. A rectangle larger than the area gets negative coordinates,
    // rounded toward zero: 100 - 105 halves to -2.
    const int divisor = placement == Placement::kUpperThird ? 3 : 2;
    return Rect((area.width - rect.width) / 2, (area.height - rect.height) / divisor, rect.width,
                rect.height);
}
