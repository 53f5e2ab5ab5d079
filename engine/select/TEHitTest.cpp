// The default hit test: from a document point to the nearest text offset. Blocks are laid out
// lazily, only down to the block under the point.

#include "engine/select/TEPositions.h"

#include "engine/document/TEDocument.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/detail/TEBlockLayout.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"
#include "engine/text/detail/TEClusterBoundaries.h"
#include "engine/text/detail/TETextScanner.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace TextEngine {
namespace {

using detail::BlockLines;
using detail::BlockList;

// Document attribute: a line ending with both break kinds keeps its last two units out of hits.
constexpr std::int64_t kAttrTwoUnitBreaks = 0x02;
// What a block's flags ask of ComputeLines: its lines, its page breaks or its bounds.
constexpr std::uint16_t kAsksForLayout =
    kBlockNeedsLayout | kBlockPaginate | kBlockLinesFixed | kBlockBoundsOnly;
// Blocks the hit test never lands in: not laid out, hidden, or stopped.
constexpr std::uint16_t kBlockNotHit = kBlockNeedsLayout | kBlockHidden | kBlockStopDrawing;

// Chebyshev distance from the point to the half-open rectangle (0 inside).
std::int64_t Distance(const Point& point, const Rect& rect) {
    const std::int64_t dv = std::max<std::int64_t>({rect.top - point.v, point.v - (rect.bottom - 1), 0});
    const std::int64_t dh = std::max<std::int64_t>({rect.left - point.h, point.h - (rect.right - 1), 0});
    return std::max(dv, dh);
}

// Attempts of a search that grows the point by growth per attempt until it meets the rectangle.
std::int64_t AttemptsToReach(const Point& point, const Rect& rect, std::int64_t growth) {
    const std::int64_t distance = Distance(point, rect);
    return (distance + growth - 1) / growth;
}

// Lays blocks out down to the first that reaches below v; answers whether any block is shown.
bool LayOutDownTo(Document* doc, const BlockList& blocks, std::int64_t v) {
    bool anyShown = false;
    for (std::int64_t i = 0; i < blocks.Count(); ++i) {
        TextBlock* block = blocks.At(i);
        if (block->flags & kBlockHidden) continue;
        anyShown = true;
        // A block that asks for nothing is left as ComputeLines would leave it, without the call:
        // the blocks above a point are mostly settled, and a hit test walks all of them.
        if (block->flags & kAsksForLayout) LayOutBlockIfNeeded(doc, block);
        if (block->bounds.bottom > v) break;
    }
    return anyShown;
}

// The rectangle clicks are kept inside: the page area's bounds down to the extent's bottom, which
// follows the text (the laid-out blocks when there is no page area); with repeating pages, the repeat of the
// page cycle that holds the last laid-out block when the point lies in it.
Rect HitLimits(Document* doc, const BlockList& blocks, const Point& point) {
    Rect limits{};
    GetShapeBounds(doc->pageArea, &limits);
    const bool noPages = IsEmptyRect(&limits);
    const auto shown = [&blocks](std::int64_t i) {
        return !(blocks.At(i)->flags & (kBlockHidden | kBlockNeedsLayout));
    };
    std::int64_t lastShown = blocks.Count() - 1;
    while (lastShown >= 0 && !shown(lastShown)) --lastShown;
    if (noPages) {
        // Without pages the blocks' own bounds are the limits.
        Rect blockUnion{};
        bool any = false;
        for (std::int64_t i = 0; i <= lastShown; ++i) {
            if (!shown(i)) continue;
            Rect merged;
            UnionExtent(any ? &blockUnion : &blocks.At(i)->bounds, &blocks.At(i)->bounds, &merged);
            blockUnion = merged;
            any = true;
        }
        limits = blockUnion;
    } else {
        limits.bottom = doc->extent.bottom;
    }
    if ((doc->docInfo.flags & (kPagesRepeatDown | kPagesRepeatRight)) && ShapeRectCount(doc->pageArea) > 1 &&
        lastShown >= 0) {
        const Rect& last = blocks.At(lastShown)->bounds;
        const Point corner{last.top, last.left};
        Point repeat{};
        PageIndexAtPoint(doc, &corner, &repeat, nullptr, nullptr, nullptr, false);
        Rect cycle{};
        GetShapeBounds(doc->pageArea, &cycle);
        OffsetRect(&cycle, repeat.h, repeat.v);
        if (PointInRect(&point, &cycle)) limits = cycle;
    }
    return limits;
}

Point ClampHitPoint(Document* doc, const Rect& limits, Point point) {
    const std::int64_t endDirection = ParagraphDirection(ParagraphAt(doc->self, doc->textLength));
    UnlockMemory(doc->paragraphs);
    const std::int64_t startDirection = ParagraphDirection(ParagraphAt(doc->self, 0));
    UnlockMemory(doc->paragraphs);
    if (point.v >= limits.bottom) {
        point.v = limits.bottom - 1;
        point.h = endDirection < 0 ? limits.left + 1 : limits.right - 1;
    } else if (point.v < limits.top) {
        point.v = limits.top + 1;
        point.h = startDirection < 0 ? limits.right - 1 : limits.left + 1;
    }
    if (limits.right > limits.left) point.h = std::clamp(point.h, limits.left, limits.right);
    return point;
}

// The block the point falls in, else the first one a growing rectangle round the point meets.
std::int64_t BlockAtPoint(const BlockList& blocks, const Point& point) {
    std::int64_t best = -1;
    std::int64_t bestAttempts = std::numeric_limits<std::int64_t>::max();
    for (std::int64_t i = 0; i < blocks.Count(); ++i) {
        const TextBlock* block = blocks.At(i);
        if (block->flags & kBlockNotHit) continue;
        const std::int64_t distance = Distance(point, block->bounds);
        if (distance == 0) return i;
        // Only a block fewer attempts away than the best so far takes its place: one at most
        // (best - 1) growths away. The attempts are counted for that block alone.
        if (best >= 0 && distance > (bestAttempts - 1) * kBlockSearchGrowth) continue;
        best = i;
        bestAttempts = AttemptsToReach(point, block->bounds, kBlockSearchGrowth);
    }
    return best;
}

struct LineHit {
    std::int64_t blockIndex = -1;
    std::int64_t firstSegment = 0;
    std::int64_t lastSegment = 0;
};

Rect LineRect(Document* doc, const BlockLines& lines, std::int64_t first, std::int64_t last) {
    Rect rect = detail::InColumnRect(doc, lines[first]);
    for (std::int64_t i = first + 1; i <= last; ++i) {
        const Rect segment = detail::InColumnRect(doc, lines[i]);
        Rect merged;
        UnionExtent(&rect, &segment, &merged);
        rect = merged;
    }
    return rect;
}

// Vertical, then horizontal distance from the point to the half-open rectangle (0, 0 inside).
struct LineDistance {
    std::int64_t v = 0;
    std::int64_t h = 0;
    bool operator<(const LineDistance& other) const { return v != other.v ? v < other.v : h < other.h; }
};

LineDistance DistanceToLine(const Point& point, const Rect& rect) {
    return {std::max<std::int64_t>({rect.top - point.v, point.v - (rect.bottom - 1), 0}),
            std::max<std::int64_t>({rect.left - point.h, point.h - (rect.right - 1), 0})};
}

// The vertical distance from the point to the line, read from its segments as laid out: the
// column narrows only their right edges. None when a segment has no height, which the column
// can turn into a point that the line's rectangle leaves out.
std::optional<std::int64_t> VerticalDistance(const Point& point, const BlockLines& lines, std::int64_t first,
                                             std::int64_t last) {
    std::int64_t top = lines[first].rect.top;
    std::int64_t bottom = lines[first].rect.bottom;
    for (std::int64_t i = first; i <= last; ++i) {
        const Rect& rect = lines[i].rect;
        if (rect.top == rect.bottom) return std::nullopt;
        top = std::min(top, rect.top);
        bottom = std::max(bottom, rect.bottom);
    }
    return std::max<std::int64_t>({top - point.v, point.v - (bottom - 1), 0});
}

// The line under the point in the block and the blocks after it that the point lies below;
// else the nearest one. A line beside the point comes before lines above or below it, so that a
// click right of a short line lands on that line.
LineHit LineAtPoint(Document* doc, const BlockList& blocks, std::int64_t blockIndex, const Point& point) {
    LineHit best;
    LineDistance bestDistance{std::numeric_limits<std::int64_t>::max(), 0};
    bool bestHKnown = true;
    const auto fullDistance = [&](const BlockLines& lines, std::int64_t first, std::int64_t last) {
        return DistanceToLine(point, LineRect(doc, lines, first, last));
    };
    for (std::int64_t b = blockIndex; b < blocks.Count(); ++b) {
        const TextBlock* block = blocks.At(b);
        if (b > blockIndex && (block->flags & kBlockNotHit)) break;
        BlockLines lines(block);
        for (std::int64_t i = 0; i < lines.Count(); i = lines.LastOfLine(i) + 1) {
            const std::int64_t last = lines.LastOfLine(i);
            // Lines are compared vertically first: the horizontal distance, which needs the
            // line's page column, is worked out only for a line that ties the best one or that
            // the point lies beside.
            const std::optional<std::int64_t> v = VerticalDistance(point, lines, i, last);
            if (v && *v > bestDistance.v) continue;
            if (v && *v > 0 && *v < bestDistance.v) {
                best = {b, i, last};
                bestDistance = {*v, 0};
                bestHKnown = false;
                continue;
            }
            if (!bestHKnown && (!v || *v == bestDistance.v)) {
                BlockLines bestLines(blocks.At(best.blockIndex));
                bestDistance = fullDistance(bestLines, best.firstSegment, best.lastSegment);
                bestHKnown = true;
            }
            const LineDistance distance = fullDistance(lines, i, last);
            if (distance < bestDistance) {
                best = {b, i, last};
                bestDistance = distance;
                if (distance.v == 0 && distance.h == 0) return best;
            }
        }
        if (point.v < block->bounds.bottom) break;
    }
    return best;
}

// The segment of the line that the point's h falls in (the nearest end one otherwise).
std::int64_t SegmentAtH(const BlockLines& lines, const LineHit& line, std::int64_t h) {
    for (std::int64_t i = line.firstSegment; i < line.lastSegment; ++i)
        if (h < lines[i].rect.right) return i;
    return line.lastSegment;
}

// Units of the segment that clicks can land after: a line's break stays out.
std::int64_t HittableUnits(const Document* doc, const LineRecord& segment, std::int64_t units) {
    std::int64_t measured = units;
    if (segment.flags & kLineHardBreakFlags) measured = units - 1;
    if ((doc->attributes & kAttrTwoUnitBreaks) && (segment.flags & kLineEndsWithBreak) &&
        (segment.flags & kLineEndsParagraph))
        measured = units - 2;
    return std::max<std::int64_t>(measured, 0);
}

// The x of every unit boundary of the segment's first count units, from its left edge on.
std::vector<std::int64_t> UnitPositions(Document* doc, TextBlock* block, const LineRecord& segment,
                                        std::int64_t start, std::int64_t count) {
    std::vector<std::int64_t> positions(static_cast<std::size_t>(count + 1), segment.rect.left);
    if (count > 0) {
        SelectionPoint from{};
        from.offset = start;
        const Fixed extra = static_cast<Fixed>(LineExtraWidth(&segment) * 65536);
        MemoryRef positionsRef = MeasureCharacters(doc, block, &from, count, 0, extra);
        {
            MemoryLock lock(positionsRef);
            const float* measured = lock.As<float>();
            const std::int64_t stored = std::min<std::int64_t>(GetRecordCount(positionsRef) - 1, count);
            for (std::int64_t k = 0; k <= stored; ++k)
                positions[static_cast<std::size_t>(k)] = segment.rect.left + std::llround(measured[k]);
        }
        DisposeMemory(positionsRef);
    }
    const bool endsAtEdge = (segment.flags & kLineEndsAtTab) ||
                            ((segment.flags & kLineEndsInterval) && !(segment.flags & kLineSplitInWord));
    if (endsAtEdge) positions.back() = segment.rect.right;
    return positions;
}

// A place a click may land: units from the segment's start, and its x.
struct Candidate {
    std::int64_t units = 0;
    std::int64_t x = 0;
};

// The unit positions that are grapheme-cluster boundaries of the segment's text [start, end):
// a click lands before or after a cluster (a letter and its marks, a surrogate pair, an emoji
// sequence, a conjunct), whatever its units measure. Units the block's text does not hold count
// as boundaries.
std::vector<Candidate> ClusterCandidates(const TextBlock* block, std::int64_t start, std::int64_t end,
                                         const std::vector<std::int64_t>& positions) {
    const auto count = static_cast<std::int64_t>(positions.size());
    const auto candidate = [&](std::int64_t k) {
        return Candidate{k, positions[static_cast<std::size_t>(k)]};
    };
    MemoryLock text(block->text);
    const std::int64_t from = start - block->begin;
    const std::int64_t stored = block->text ? GetRecordCount(block->text) : 0;
    const std::int64_t held = std::clamp<std::int64_t>(stored, from, end - block->begin);
    std::vector<Candidate> candidates;
    for (const std::int64_t boundary :
         detail::ClusterBoundaries(detail::ClusterText{text.As<const char16_t>(), from, held})) {
        if (boundary - from >= count) break;
        candidates.push_back(candidate(boundary - from));
    }
    for (std::int64_t k = held - from + 1; k < count; ++k) candidates.push_back(candidate(k));
    return candidates;
}

// Nearest candidate to h (ties to the later); with boundaryBefore the last one at or left of h.
Candidate ChooseCandidate(const std::vector<Candidate>& candidates, std::int64_t h, bool boundaryBefore) {
    Candidate chosen = candidates.front();
    if (boundaryBefore) {
        for (const Candidate& candidate : candidates)
            if (candidate.x <= h) chosen = candidate;
        return chosen;
    }
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (const Candidate& candidate : candidates) {
        const std::int64_t distance = std::llabs(candidate.x - h);
        if (distance <= bestDistance) {
            bestDistance = distance;
            chosen = candidate;
        }
    }
    return chosen;
}

// Whether h lies on a character (between its two unit positions) whose style is measured as a
// whole, such as an embedded object in the middle of a line.
bool OnMeasuredWholeCharacter(TextScanner& text, const std::vector<std::int64_t>& positions,
                              std::int64_t start, std::int64_t h) {
    if (positions.size() < 2 || h < positions.front() || h >= positions.back()) return false;
    std::size_t under = 0;
    for (std::size_t k = 0; k + 1 < positions.size(); ++k)
        if (positions[k] <= h) under = k;
    const StyleRecord* style = text.StyleAt(start + static_cast<std::int64_t>(under));
    return style && (style->classFlags & kClassMeasuredWhole);
}

void HitInLine(Document* doc, const BlockList& blocks, const LineHit& line, const Point& point,
               std::int64_t hitFlags, SelectionPoint* out) {
    TextBlock* block = blocks.At(line.blockIndex);
    BlockLines lines(block);
    const std::int64_t i = SegmentAtH(lines, line, point.h);
    const LineRecord& segment = lines[i];
    const std::int64_t start = lines.StartOf(block, i);
    const std::int64_t units = lines.EndOf(block, i) - start;
    TextScanner text(doc);
    const StyleRecord* lineStyle = text.StyleAt(lines.StartOf(block, line.firstSegment));
    const std::vector<std::int64_t> positions =
        UnitPositions(doc, block, segment, start, HittableUnits(doc, segment, units));
    const bool measuredWhole = (lineStyle && (lineStyle->classFlags & kClassMeasuredWhole)) ||
                               OnMeasuredWholeCharacter(text, positions, start, point.h);
    const Candidate chosen = ChooseCandidate(ClusterCandidates(block, start, start + units, positions),
                                             point.h, (hitFlags & kHitBoundaryBefore) || measuredWhole);
    out->offset = start + chosen.units;
    out->lineIndex = static_cast<std::int16_t>(i);
    out->lineStart = start;
    out->x = chosen.x - segment.rect.left;
    out->flags = measuredWhole ? kPointMeasuredWhole : 0;
    if (units > 0 && chosen.units == units && (segment.flags & kLineLastSegment))
        out->flags |= kPointEndOfPreviousLine;
    if (out->offset == block->end && out->offset < doc->textLength) {
        // The block's end is the next block's first offset.
        out->lineIndex = 0;
        out->lineStart = out->offset;
        out->x = 0;
    }
    out->xAlternate = out->x;
}

}  // namespace

std::int64_t DefaultPointToChar(Document* doc, const Point* point, std::int64_t hitFlags,
                                SelectionPoint* out) {
    SelectionPoint result{};
    const Point given = detail::ClampPointCoordinates(*point);
    Point hit = given;
    {
        BlockList blocks(doc);
        const bool anyShown = LayOutDownTo(doc, blocks, given.v);
        std::int64_t blockIndex = -1;
        if (anyShown) {
            hit = ClampHitPoint(doc, HitLimits(doc, blocks, given), given);
            blockIndex = BlockAtPoint(blocks, hit);
        }
        const LineHit line = blockIndex >= 0 ? LineAtPoint(doc, blocks, blockIndex, hit) : LineHit{};
        result.hitV = hit.v;
        result.hitH = hit.h;
        if (line.blockIndex < 0) {
            *out = result;
            return 0;
        }
        HitInLine(doc, blocks, line, hit, hitFlags, &result);
        TextBlock* block = blocks.At(line.blockIndex);
        if (result.lineStart == block->end && line.blockIndex + 1 < blocks.Count())
            block = blocks.At(line.blockIndex + 1);
        AdjustCaretAtDirectionBoundary(doc, block, &result);
    }
    result.unitStart = result.offset;
    result.unitEnd = result.offset;
    if (!(hitFlags & kHitNoSnap)) {
        result.flags = static_cast<std::uint16_t>((result.flags & ~0x0F00) | kPointSnapBackwards);
        if (SnapToCharacterBoundary(doc, &result)) {
            LocateSelectionPoint(doc, &result);
            result.unitStart = result.offset;
            result.unitEnd = result.offset;
        }
    }
    *out = result;
    return result.offset;
}

std::int64_t PointToCharHook(Document* doc, const Point* point, std::int64_t hitFlags, SelectionPoint* out) {
    return DefaultPointToChar(doc, point, hitFlags, out);
}

}  // namespace TextEngine
