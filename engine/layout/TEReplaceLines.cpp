// Placing a block's lines again without breaking them again: used when only positions changed
// (the block above grew or shrank, or a page break was forced inside the block).

#include "engine/layout/TELineLayout.h"

#include "engine/core/detail/TESaturate.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/format/TEStyleValues.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineState.h"
#include "engine/layout/TEPageBreakReport.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/detail/TELayoutBlock.h"
#include "engine/layout/detail/TELayoutSteps.h"
#include "engine/layout/detail/TELinesChanged.h"
#include "engine/shape/TERect.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int64_t kMaxLineAttempts = 64;

struct LineGroup {
    std::size_t first = 0;
    std::size_t end = 0;  // one past its last segment
};

std::vector<LineGroup> Groups(const std::vector<LineRecord>& lines) {
    std::vector<LineGroup> groups;
    groups.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size();) {
        std::size_t end = i + 1;
        while (end < lines.size() && !(lines[end].flags & kLineFirstSegment)) ++end;
        groups.push_back({i, end});
        i = end;
    }
    return groups;
}

// The walker's style, standing for that of the segment at offset, when the segment starts the
// walker's next style run and its style lays out alike (a tagged word after its element's text):
// its metrics are the same, without a move of the walker there and back. Null otherwise.
const StyleRecord* AlikeNextRunStyle(const LayoutState* state, std::int64_t offset) {
    const RunWalker& walker = state->walker;
    if (!state->linksFree || !walker.style || !walker.nextStyleRun || walker.nextStyleRunStart != offset)
        return nullptr;
    const StyleRecord& next =
        walker.styles[SafeRecordIndex(walker.nextStyleRun->recordIndex, walker.styleCount)];
    return MayLayOutAlike(next, *walker.style) ? walker.style : nullptr;
}

// The line's height and descents as the builder gave them before adjustLineProc: from the styles
// of its segments, or, for the line without characters, the full height of the style at its end.
// Answers that height.
std::int64_t RestoreBuiltMetrics(Document* doc, LayoutState* state, LineRecord* segments, std::size_t count) {
    const std::int64_t top = segments[0].rect.top;
    if (segments[0].offset >= state->length) {
        const StyleRecord* style = detail::StyleOf(doc, &state->walker);
        const std::int64_t below =
            std::max<std::int64_t>(style->descent, 0) + std::max<std::int64_t>(style->leading, 0);
        const std::int64_t height =
            std::max<std::int64_t>(style->ascent + below + style->styleReserved2 + style->styleReserved3, 0);
        detail::SetLineBottom(segments, static_cast<std::int64_t>(count), top + height);
        segments[0].descent = ClampToShort(below);
        return height;
    }
    state->line = segments;
    state->ascent = state->descent = state->leading = state->metricHeight = 0;
    state->exactHeight = false;
    bool moved = false;
    for (std::size_t i = 0; i < count; ++i) {
        segments[i].rect.top = top;
        const std::int64_t offset = state->block->begin + segments[i].offset;
        const StyleRecord* style = nullptr;
        if (i > 0 && !moved) style = AlikeNextRunStyle(state, offset);
        if (!style) {
            moved = i > 0;
            detail::MoveWalkerWithin(&state->walker, offset, state->linksFree);
            style = detail::StyleOf(doc, &state->walker);
        }
        AddLineMetrics(doc, state, style, state->paragraph, &segments[i]);
    }
    if (moved)
        detail::MoveWalkerWithin(&state->walker, state->block->begin + segments[0].offset, state->linksFree);
    return state->metricHeight;
}

struct HorizontalPlace {
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::uint16_t tabInfo = 0;
};

// A paragraph's first line has adjustLineProc applied again where it now stands, since its space
// before depends on its place (none at the text's start, none at the top of a rectangle it was
// moved to). The hook gets the line as it was built, before any adjustment, with its line area.
// Its horizontal placement is kept: a placed line keeps its width and alignment when it moves,
// and aligning the aligned segments again would move a centred line further each time.
// Answers the line's height before the adjustment.
std::int64_t AdjustFirstLineAgain(Document* doc, LayoutState* state, LineRecord* segments,
                                  std::size_t count) {
    // Lines of a few segments, nearly all of them, keep their places without an allocation.
    constexpr std::size_t kFewSegments = 8;
    std::array<HorizontalPlace, kFewSegments> few;
    std::vector<HorizontalPlace> many(count > kFewSegments ? count : 0);
    HorizontalPlace* kept = count > kFewSegments ? many.data() : few.data();
    for (std::size_t i = 0; i < count; ++i)
        kept[i] = {segments[i].rect.left, segments[i].rect.right, segments[i].tabInfo};
    const std::int64_t height = RestoreBuiltMetrics(doc, state, segments, count);
    Rect lineRect{segments[0].rect.top, state->pageRect.left, segments[0].rect.top + height,
                  state->pageRect.right};
    ApplyIndents(state->paragraph, true, &lineRect);
    state->line = segments;
    state->segmentCount = static_cast<std::int64_t>(count);
    doc->hooks.adjustLineProc(doc, state, segments, state->segmentCount, &lineRect, state->paragraph);
    for (std::size_t i = 0; i < count; ++i) {
        segments[i].rect.left = kept[i].left;
        segments[i].rect.right = kept[i].right;
        segments[i].tabInfo = kept[i].tabInfo;
    }
    return height;
}

bool ReadjustsLine(const LayoutState* state, const LineRecord& first) {
    return (first.flags & kLineFirstOfParagraph) && !(state->block->flags & kBlockHidden);
}

// Places one line after the state's previous line, moving it on while lineEndProc refuses it.
void PlaceLine(Document* doc, LayoutState* state, LineRecord* segments, std::size_t count,
               std::int64_t lineEnd) {
    const bool startsParagraph = (segments[0].flags & kLineFirstOfParagraph) != 0;
    detail::MoveWalkerWithin(&state->walker, state->block->begin + segments[0].offset, state->linksFree);
    state->paragraph = detail::ParagraphOf(doc, &state->walker);
    state->lineStart = segments[0].offset;
    state->lineEnd = lineEnd;
    state->offset = state->block->begin + lineEnd;
    NextPageRect(doc, state, startsParagraph, state->paragraph);
    const auto n = static_cast<std::int64_t>(count);
    detail::MoveLine(segments, n, 0, state->nextTop - segments[0].rect.top, state->rectIndex);
    if (ReadjustsLine(state, segments[0])) {
        state->metricHeight = AdjustFirstLineAgain(doc, state, segments, count);
    } else {
        state->metricHeight = std::max<std::int64_t>(segments[0].rect.bottom - segments[0].rect.top, 0);
    }
    state->line = segments;
    state->segmentCount = n;
    state->lineRect = detail::LineGroupRect(segments, static_cast<std::int64_t>(count));
    if (segments[0].offset >= state->length) {
        // A line without characters (the one after a final break, or an empty block's) is placed
        // as the layout placed it, where it fits: lineEndProc takes only lines that took some.
        PlaceEmptyLine(doc, state, segments);
        state->previousLineFlags = segments[count - 1].flags;
        state->previousLineRect = detail::LineGroupRect(segments, static_cast<std::int64_t>(count));
        return;
    }
    for (std::int64_t attempt = 0; attempt < kMaxLineAttempts; ++attempt) {
        if (doc->hooks.lineEndProc(doc, state)) break;
        const std::int64_t dv = state->nextTop - segments[0].rect.top;
        detail::MoveLine(segments, n, 0, dv, state->rectIndex);
        OffsetRect(&state->lineRect, 0, dv);
        // Moved on to the top of a rectangle: a paragraph's first line gives up its space before.
        if (state->lineRect.top == state->pageRect.top)
            detail::DropSpaceBefore(state, segments, n, &state->lineRect);
    }
    state->previousLineFlags = segments[count - 1].flags;
    state->previousLineRect = detail::LineGroupRect(segments, static_cast<std::int64_t>(count));
}

void StoreLines(TextBlock* block, const std::vector<LineRecord>& lines) {
    const auto count = static_cast<std::int64_t>(lines.size());
    SetRecordCount(block->lines, count + 1);
    MemoryLock lock(block->lines);
    LineRecord* records = lock.As<LineRecord>();
    std::copy(lines.begin(), lines.end(), records);
    LineRecord& end = records[count];
    end = LineRecord{};
    end.offset = static_cast<std::uint16_t>(std::min<std::int64_t>(block->Length(), 0xFFFF));
    end.flags = kLineEndRecord;
    if (count > 0) {
        const Rect& last = lines.back().rect;
        end.container = lines.back().container;
        end.rect = Rect{last.bottom, last.left, last.bottom, last.right};
    }
}

void UpdateBlockGeometry(TextBlock* block, const std::vector<LineRecord>& lines,
                         const std::vector<LineGroup>& groups) {
    if (lines.empty()) return;
    Rect bounds = lines[0].rect;
    for (const LineRecord& line : lines) {
        bounds.top = std::min(bounds.top, line.rect.top);
        bounds.left = std::min(bounds.left, line.rect.left);
        bounds.bottom = std::max(bounds.bottom, line.rect.bottom);
        bounds.right = std::max(bounds.right, line.rect.right);
    }
    block->bounds = bounds;
    std::size_t g = groups.size() - 1;
    while (g > 0 && (lines[groups[g].first].flags & kLineHidden)) --g;
    const LineGroup& group = groups[g];
    block->endLine = lines[group.end - 1];
    block->endLine.rect =
        detail::LineGroupRect(&lines[group.first], static_cast<std::int64_t>(group.end - group.first));
}

}  // namespace

namespace detail {

std::int64_t PlaceLinesAgain(Document* doc, TextBlock* blocks, std::int64_t index, std::int64_t offset) {
    TextBlock* target = &blocks[index];
    std::vector<LineRecord> lines;
    {
        const std::int64_t records = GetRecordCount(target->lines);
        MemoryLock linesLock(target->lines);
        const LineRecord* stored = linesLock.As<LineRecord>();
        lines.reserve(static_cast<std::size_t>(std::max<std::int64_t>(records, 0)));
        for (std::int64_t i = 0; i < records && stored[i].flags != kLineEndRecord; ++i)
            lines.push_back(stored[i]);
    }
    if (lines.empty()) return -1;
    NoteBlockLinesChange(doc, *target);
    const std::vector<LineGroup> groups = Groups(lines);

    LayoutState state;
    state.length = target->Length();
    OpenRunWalker(doc->self, target->begin, &state.walker, WalkerParagraphs::kWith);
    state.linksFree = detail::LinksFree(doc);
    InitLayoutState(doc, &state, target, index);
    const std::int64_t inBlock = std::clamp<std::int64_t>(offset - target->begin, 0, target->Length());
    std::size_t from = 0;
    while (from + 1 < groups.size() && lines[groups[from + 1].first].offset <= inBlock) ++from;
    if (from > 0) {
        const LineGroup& before = groups[from - 1];
        ApplyPageInsets(doc, &state, lines[before.end - 1].container);
        state.previousLineFlags = lines[before.end - 1].flags;
        state.previousLineRect =
            detail::LineGroupRect(&lines[before.first], static_cast<std::int64_t>(before.end - before.first));
    }
    // The lines as they stood, for the report of what moved; none is made while nothing is told
    // (inside a page-break procedure, which reports its changes as a whole).
    const auto placed = std::span<const LineRecord>(lines).subspan(groups[from].first);
    const std::vector<LineRecord> before = LinesChangedAreTold(doc)
                                               ? std::vector<LineRecord>(placed.begin(), placed.end())
                                               : std::vector<LineRecord>{};
    for (std::size_t g = from; g < groups.size(); ++g) {
        const std::int64_t lineEnd = g + 1 < groups.size() ? lines[groups[g + 1].first].offset : state.length;
        PlaceLine(doc, &state, &lines[groups[g].first], groups[g].end - groups[g].first, lineEnd);
    }
    detail::ReportDifferentLines(doc, before, placed);
    doc->hooks.lineInitProc(doc, &state, 2, state.userValue);
    CloseRunWalker(&state.walker);

    StoreLines(target, lines);
    UpdateBlockGeometry(target, lines, groups);
    target->flags =
        static_cast<std::uint16_t>((target->flags & ~(kBlockPaginate | kBlockAfterMove)) | kBlockLinesValid);
    return target->begin + lines[groups[from].first].offset;
}

}  // namespace detail

void ReplaceLines(Document* doc, TextBlock* block, std::int64_t offset, EditResult* result) {
    if (!doc || !block || !doc->blocks || !block->lines) return;
    NoteBlockLinesChange(doc, *block);
    const std::int64_t count = GetRecordCount(doc->blocks);
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    std::int64_t index = -1;
    for (std::int64_t i = 0; i < count && index < 0; ++i) {
        if (&blocks[i] == block || blocks[i].begin == block->begin) index = i;
    }
    if (index < 0) return;
    TextBlock* target = &blocks[index];
    const LineRecord oldEnd = target->endLine;
    const std::int64_t first = detail::PlaceLinesAgain(doc, blocks, index, offset);
    if (first < 0) return;
    if (result) {
        result->firstChanged = std::min(result->firstChanged, first);
        result->lastChanged = std::max(result->lastChanged, target->end);
    }
    detail::RunPageBreakProc(doc, target, result, first, target->end, kPageBreakModeReplace);
    detail::FollowBlockMove(doc, blocks, count, index, oldEnd);
    if (block != target) *block = *target;
}

}  // namespace TextEngine
