// Line-based scroll amounts: how far the view must move so that the line cut by one of its edges
// comes fully into view (one-unit steps) or stays in view (page steps).

#include "engine/draw/TEScroll.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/detail/TEScrollSupport.h"
#include "engine/layout/detail/TEBlockLayout.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/shape/TERect.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace TextEngine {
namespace {

using detail::BlockLines;
using detail::BlockList;

// What decides whether a segment at the edge counts, and how far it lies from the edge.
struct EdgeRule {
    std::int64_t edge = 0;
    std::int64_t height = 0;  // the visible rectangle's height
    std::int64_t firstBlockTop = 0;
    ScrollEdge side = ScrollEdge::kTop;
    HalfLineRule rule = HalfLineRule::kPlain;

    bool Qualifies(const Rect& segment) const {
        if (side == ScrollEdge::kBottom) return segment.top >= edge - height / 8;
        return segment.top >= firstBlockTop - 2 && segment.bottom <= edge + height / 8;
    }

    std::optional<std::int64_t> Candidate(const Rect& segment) const {
        const std::int64_t half = (segment.bottom - segment.top) / 2;
        if (side == ScrollEdge::kBottom) {
            if (rule == HalfLineRule::kPlain)
                return segment.bottom > edge ? std::optional(segment.bottom - edge) : std::nullopt;
            return edge - segment.top > half ? std::optional(edge - segment.top) : std::nullopt;
        }
        if (rule == HalfLineRule::kPlain)
            return segment.top < edge ? std::optional(edge - segment.top) : std::nullopt;
        return segment.bottom - edge > half ? std::optional(segment.bottom - edge) : std::nullopt;
    }
};

bool MeetsBand(const Rect& rect, std::int64_t edge) {
    return rect.top < edge + 1 && rect.bottom > edge - 1;
}

// The smallest candidate among the segments of block that meet the band round the edge.
void CandidatesOfBlock(const TextBlock* block, const EdgeRule& rule, std::int64_t* best) {
    BlockLines lines(block);
    for (std::int64_t i = 0; i < lines.Count(); ++i) {
        const Rect& segment = lines[i].rect;
        if (!MeetsBand(segment, rule.edge) || !rule.Qualifies(segment)) continue;
        if (const std::optional<std::int64_t> amount = rule.Candidate(segment))
            *best = std::min(*best, *amount);
    }
}

}  // namespace

std::int64_t LineScrollAmount(Document* doc, const Rect& visible, ScrollEdge edge, HalfLineRule rule) {
    if (!doc || !doc->blocks) return 0;
    // The lines at the view's edges where it is scrolled to: a view that scrolls itself leaves the
    // drawing origin behind, so the origin does not say where it shows.
    Rect area = visible;
    OffsetRect(&area, doc->currentScroll.h, doc->currentScroll.v);
    EdgeRule edgeRule;
    edgeRule.edge = edge == ScrollEdge::kTop ? area.top : area.bottom;
    edgeRule.height = area.bottom - area.top;
    edgeRule.side = edge;
    edgeRule.rule = rule;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    BlockList blocks(doc);
    for (std::int64_t b = 0; b < blocks.Count(); ++b) {
        TextBlock* block = blocks.At(b);
        if (block->flags & kBlockHidden) continue;
        LayOutBlockIfNeeded(doc, block);
        if (b == 0) edgeRule.firstBlockTop = block->bounds.top;
        if (block->bounds.top > edgeRule.edge + 1) break;
        if (MeetsBand(block->bounds, edgeRule.edge)) CandidatesOfBlock(block, edgeRule, &best);
    }
    return best == std::numeric_limits<std::int64_t>::max() ? 0 : best;
}

std::int64_t LineScrollUp(Document* doc) {
    const std::int64_t amount =
        LineScrollAmount(doc, detail::VisibleScrollBounds(doc), ScrollEdge::kTop, HalfLineRule::kPlain);
    return amount != 0 ? amount : kFallbackLineStep;
}

std::int64_t LineScrollDown(Document* doc, LineStepFallback fallback) {
    const std::int64_t amount =
        LineScrollAmount(doc, detail::VisibleScrollBounds(doc), ScrollEdge::kBottom, HalfLineRule::kPlain);
    if (amount != 0) return amount;
    return fallback == LineStepFallback::kSixteen ? kFallbackLineStep : 0;
}

}  // namespace TextEngine
