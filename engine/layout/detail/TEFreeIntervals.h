#pragma once
// Lines around the exclusion area: the horizontal intervals a line's rectangle leaves free, the
// anchored exclusion rectangles that move with their anchor line, and whether a placed line
// meets an exclusion rectangle. Used only when the document's exclusion area has a rectangle.

#include "engine/core/TEGeometry.h"
#include "engine/layout/TELineState.h"

#include <cstdint>

namespace TextEngine {

struct Document;

namespace detail {

// Whether the document's exclusion area has any rectangle (the cheap check made once per block).
bool HasExclusions(const Document* doc);

// Takes and releases the state's interval lists (freeIntervals, exclusionSpans) for a block.
void AcquireIntervalLists(Document* doc, LayoutState* state);
void ReleaseIntervalLists(LayoutState* state);

// What the exclusion area leaves of a line rectangle.
struct IntervalFit {
    std::int64_t count = 0;  // free intervals written to state->freeIntervals
    bool met = false;        // an exclusion rectangle meets the rectangle
    std::int64_t below = 0;  // the lowest bottom of the exclusions met (where the line may move down to)
};

// The free intervals of rect (its top and bottom the line's band) at least the minimum line width
// wide, from the left, into state->freeIntervals; the exclusion rectangles anchored at textOffset
// are left out (the anchor line itself is not wrapped around its own rectangle).
IntervalFit FindFreeIntervals(Document* doc, LayoutState* state, const Rect& rect, std::int64_t textOffset);

// The free interval at index of state->freeIntervals (valid for 0 <= index < its count).
FreeInterval IntervalAt(const LayoutState* state, std::int64_t index);
// Counts one more segment (index within the line) into the interval at index.
void CountIntervalSegment(LayoutState* state, std::int64_t index, std::int64_t segment);

// Moves every exclusion rectangle anchored at textOffset so that its top is top; when one
// moved, the exclusion area's bounds are recomputed, the port's exclusion change bit and the
// document's exclusion-moved bit are set, and state->exclusionMoved records it. Answers whether
// one moved.
bool MoveAnchoredExclusions(Document* doc, LayoutState* state, std::int64_t textOffset, std::int64_t top);

// Whether an exclusion rectangle (other than those anchored at textOffset) shares area with the
// band [top, bottom) of any of the horizontal stretches [lefts[i], rights[i]).
bool BandMeetsExclusions(const Document* doc, std::int64_t top, std::int64_t bottom,
                         const std::int64_t* lefts, const std::int64_t* rights, std::int64_t count,
                         std::int64_t textOffset);

inline constexpr std::uint16_t kPortExclusionChanged = 0x0004;
inline constexpr std::int64_t kAttr2ExclusionMoved = 0x400000;

}  // namespace detail
}  // namespace TextEngine
