// The line records the builder makes and what each segment adds to its line: the paragraph's
// indents, the room for a new segment, and the ascent, descent and leading of the segment's style
// with the paragraph's minimum or exact line height and the baseline shift.

#include "engine/layout/TELineLayout.h"

#include "engine/core/detail/TESaturate.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/layout/TELineState.h"
#include "engine/layout/detail/TELayoutSteps.h"

#include <algorithm>

namespace TextEngine {

void ApplyIndents(const ParagraphRecord* paragraph, bool firstLine, Rect* lineRect) {
    if (!paragraph || !lineRect) return;
    const std::int64_t left =
        std::max<std::int64_t>(paragraph->leftIndent + (firstLine ? paragraph->firstIndent : 0), 0);
    const std::int64_t right = std::max<std::int64_t>(paragraph->rightIndent, 0);
    lineRect->left += left;
    lineRect->right -= right;
    if (lineRect->right < lineRect->left) lineRect->right = lineRect->left;
}

LineRecord* NewLineRecord(Document*, LayoutState* state) {
    const std::int64_t index = state->builtCount;
    if (index >= GetRecordCount(state->builtLines)) {
        // The room grows ahead in doubling steps, so a long block's lines are not moved again
        // every few lines.
        ReserveRecords(state->builtLines, index + kBuiltLinesGrowBy);
        AppendRecords(state->builtLines, kBuiltLinesGrowBy, ClearMode::kClear);
        UnlockMemory(state->builtLines);
    }
    ++state->builtCount;
    LineRecord* record = detail::BuiltRecord(state, index);
    *record = LineRecord{};
    // The line's first segment lies before the new one in the same records.
    state->line = record - (index - state->lineIndex);
    state->segmentCount = state->builtCount - state->lineIndex;
    return record;
}

namespace {

// A segment whose style is hidden while hidden text is hidden adds no metrics and no shift.
enum class SegmentVisibility { kShown, kHiddenAway };

void AddStyleMetrics(LayoutState* state, const StyleRecord& style, const ParagraphRecord* paragraph,
                     LineRecord* segment, SegmentVisibility visibility) {
    const std::int64_t top = segment->rect.top;
    const std::int64_t oldBelowBaseline = state->descent + state->leading;
    const bool hiddenAway = visibility == SegmentVisibility::kHiddenAway;
    if (!hiddenAway) {
        const std::int64_t extraAscent = style.styleReserved2;
        const std::int64_t extraSpacing = style.styleReserved3;
        const std::int64_t paragraphLeading = paragraph ? paragraph->leading : 0;
        const std::int64_t a = style.ascent + extraAscent;
        const std::int64_t d =
            std::max<std::int64_t>(style.descent + std::min<std::int64_t>(extraSpacing, 0), 0);
        const std::int64_t l = std::max<std::int64_t>(style.leading + extraSpacing + paragraphLeading, 0);
        state->ascent = std::max(state->ascent, a);
        state->descent = std::max(state->descent, d);
        state->leading = std::max(state->leading, l);
    }
    const std::int64_t minimum = paragraph ? paragraph->paragraphReserved6 : 0;
    const std::int64_t exact = paragraph ? paragraph->paragraphReserved7 : 0;
    std::int64_t height = state->ascent + state->descent + state->leading;
    std::int64_t baselineLeading = state->leading;
    if (minimum > 0 && height < minimum) {
        height = minimum;
        baselineLeading = 0;
    } else if (exact > 0 && exact > height) {
        height = exact;
    }
    state->exactHeight = exact > 0;
    if (!state->exactHeight) height = std::max(height, state->metricHeight);
    state->metricHeight = height;

    std::int64_t raise = style.Slot(kSlotSuperscript);
    std::int64_t drop = style.Slot(kSlotSubscript);
    if (style.shiftInPercent == 1) {
        raise = raise * (state->ascent + state->descent) / 100;
        drop = drop * (state->ascent + state->descent) / 100;
    }
    if (hiddenAway) raise = drop = 0;
    segment->descent = ClampToShort(raise + state->descent + baselineLeading - drop);
    segment->rect.bottom = top + height;
    // Earlier segments share the baseline: they take the new bottom and the descent added below it.
    const std::int64_t added = state->descent + state->leading - oldBelowBaseline;
    for (LineRecord* earlier = state->line; earlier && earlier < segment; ++earlier) {
        earlier->rect.bottom = top + height;
        earlier->descent = ClampToShort(earlier->descent + added);
    }
}

}  // namespace

void AddLineMetrics(Document* doc, LayoutState* state, const StyleRecord* style,
                    const ParagraphRecord* paragraph, LineRecord* segment) {
    if (!style || !segment) return;
    // A record derived from a named style carries the named style's values with its own
    // departures, and is measured and drawn by them: its metrics are its own too (laid over
    // again, the named style would switch its set slots back and undo a size of the run's own).
    const bool hiddenAway = (doc->attributes & kAttrHideHidden) && style->Slot(kSlotHidden) != 0;
    AddStyleMetrics(state, *style, paragraph, segment,
                    hiddenAway ? SegmentVisibility::kHiddenAway : SegmentVisibility::kShown);
}

}  // namespace TextEngine
