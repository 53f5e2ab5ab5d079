// One block's line computation: the state set up at the block's start, the lines built one by
// one through buildLineProc and lineEndProc (keeping the lines a partial layout may keep, and
// stopping at the first old line that starts where a new one would), the empty and hidden
// blocks, and the end of the block's lines.

#include "engine/layout/TELineLayout.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TEBlockLayoutPreview.h"
#include "engine/layout/TELineState.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/detail/TEFreeIntervals.h"
#include "engine/layout/detail/TEHandedLines.h"
#include "engine/layout/detail/TELayoutBlock.h"
#include "engine/layout/detail/TELayoutSteps.h"
#include "engine/layout/detail/TELinesChanged.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/shape/TEShape.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::uint16_t kFirstBlockPreviousFlags = kLineLastSegment | kLineEndsParagraph;
constexpr std::uint16_t kEmptyBlockLineFlags = 0x8E00;
constexpr std::uint16_t kEmptyLineFlags = kLineLastSegment | kLineLaidOut | kLineFirstSegment;
constexpr std::uint16_t kHiddenBlockLineFlags = 0x0E02;
constexpr std::uint16_t kValidLineMarks = kLineFirstSegment | kLineLaidOut;
constexpr std::uint16_t kKeptBlockFlags = 0xF730;
constexpr std::int64_t kMaxLineAttempts = 64;
constexpr std::uint16_t kBlockLinesBuilt = 0x8000;
constexpr std::uint16_t kBlockNextStartsLine = 0x4000;
constexpr std::int64_t kMaxOffsetInBlock = 0xFFFF;

// Everything a block's computation holds, released on every exit (a failure unwinds through it).
class BlockResources {
public:
    BlockResources(Document* doc, LayoutState* state) : mDoc(doc), mState(state) {}

    // Takes what the computation needs; a failure part way leaves the rest to the destructor.
    void Acquire(TextBlock* block) {
        Document* doc = mDoc;
        LayoutState* state = mState;
        MemoryGlobals* memory = doc->globals->memory;
        doc->hooks.loadBlockProc(doc, block);
        OpenRunWalker(doc->self, block->begin, &state->walker, WalkerParagraphs::kWith);
        mWalkerOpen = true;
        state->linksFree = detail::LinksFree(doc);
        MemoryRef classes = nullptr;
        state->positions = GetCharPositions(doc, block, &mPositions, &classes);
        if (classes) {
            state->classes = static_cast<const std::uint16_t*>(LockMemory(classes));
            mClasses = classes;
        }
        if (block->text) {
            state->chars = static_cast<const char16_t*>(LockMemory(block->text));
            mText = block->text;
        }
        const std::int64_t held = mText ? GetRecordCount(mText) : 0;
        const std::int64_t measured = mClasses ? GetRecordCount(mClasses) : 0;
        state->length =
            std::clamp<std::int64_t>(std::min({block->Length(), held, measured}), 0, kMaxOffsetInBlock);
        state->tabRecords = NewTaggedMemory(memory, sizeof(TabRecord), 0, kTabRecordGrowBy, doc->memoryTag);
        SetPurgePriority(state->tabRecords, kTabRecordPurgePriority, false);
        state->builtLines = NewTaggedMemory(memory, sizeof(LineRecord), 0, kBuiltLinesGrowBy, doc->memoryTag);
        // Lines are fitted around the exclusion area only when it has a rectangle.
        if (detail::HasExclusions(doc)) detail::AcquireIntervalLists(doc, state);
    }
    ~BlockResources() { Release(); }
    BlockResources(const BlockResources&) = delete;
    BlockResources& operator=(const BlockResources&) = delete;

    void Release() {
        if (mWalkerOpen) CloseRunWalker(&mState->walker);
        mWalkerOpen = false;
        mState->tabRecords = DisposeMemoryIfAny(mState->tabRecords);
        mState->builtLines = DisposeMemoryIfAny(mState->builtLines);
        detail::ReleaseIntervalLists(mState);
        if (mText) UnlockMemory(mText);
        if (mClasses) UnlockMemory(mClasses);
        if (mPositions) ReleaseCharPositions(mDoc, mPositions);
        mText = mClasses = mPositions = nullptr;
        mState->chars = nullptr;
        mState->positions = nullptr;
        mState->classes = nullptr;
    }

private:
    Document* mDoc;
    LayoutState* mState;
    bool mWalkerOpen = false;
    MemoryRef mPositions = nullptr;
    MemoryRef mClasses = nullptr;
    MemoryRef mText = nullptr;
};

// The end of the line group that starts at index (first segment of the next line).
std::size_t LineGroupEnd(const std::vector<LineRecord>& lines, std::size_t index) {
    std::size_t end = index + 1;
    while (end < lines.size() && !(lines[end].flags & kLineFirstSegment)) ++end;
    return end;
}

void IncludeInExtent(LayoutState* state, const Rect& rect, bool first) {
    if (first) {
        state->blockExtent = rect;
        return;
    }
    Rect& e = state->blockExtent;
    e.top = std::min(e.top, rect.top);
    e.left = std::min(e.left, rect.left);
    e.bottom = std::max(e.bottom, rect.bottom);
    e.right = std::max(e.right, rect.right);
}

void AppendRecord(Document* doc, LayoutState* state, const LineRecord& record) {
    state->lineIndex = state->builtCount;
    *NewLineRecord(doc, state) = record;
}

// The line just finished becomes the one the next line follows.
void FollowLine(LayoutState* state, const LineRecord* segments, std::int64_t count) {
    state->previousLineFlags = segments[count - 1].flags;
    state->previousLineRect = detail::LineGroupRect(segments, count);
}

// The full-height line that holds no characters: an empty block's, or the one after a final break.
void BuildEmptyLine(Document* doc, LayoutState* state, std::uint16_t flags) {
    const std::int64_t offset = state->length;
    MoveRunWalker(&state->walker, state->block->begin + offset);
    state->paragraph = detail::ParagraphOf(doc, &state->walker);
    const StyleRecord* style = detail::StyleOf(doc, &state->walker);
    const bool startsParagraph = (flags & kLineFirstOfParagraph) != 0;
    state->lineStart = state->lineEnd = offset;
    NextPageRect(doc, state, startsParagraph, state->paragraph);
    state->lineIndex = state->builtCount;
    LineRecord* line = NewLineRecord(doc, state);
    state->lineRect = Rect{state->nextTop, state->pageRect.left, state->nextTop, state->pageRect.right};
    ApplyIndents(state->paragraph, startsParagraph, &state->lineRect);
    const std::int64_t below =
        std::max<std::int64_t>(style->descent, 0) + std::max<std::int64_t>(style->leading, 0);
    const std::int64_t height = style->ascent + below + style->styleReserved2 + style->styleReserved3;
    state->metricHeight = std::max<std::int64_t>(height, 0);
    state->lineRect.bottom = state->lineRect.top + state->metricHeight;
    line->offset = static_cast<std::uint16_t>(offset);
    line->flags = flags;
    line->container = state->rectIndex;
    line->rect = state->lineRect;
    line->descent =
        static_cast<std::int16_t>(std::min<std::int64_t>(below, std::numeric_limits<std::int16_t>::max()));
    doc->hooks.lineInitProc(doc, state, 1, state->userValue);
    state->offset = state->block->begin + offset;
    line = detail::BuiltRecord(state, state->lineIndex);
    state->line = line;
    state->segmentCount = 1;
    doc->hooks.adjustLineProc(doc, state, line, 1, &state->lineRect, state->paragraph);
    PlaceEmptyLine(doc, state, line);
    state->lineRect = line->rect;
    FollowLine(state, line, 1);
}

bool BlockAllHidden(Document* doc, LayoutState* state) {
    if (!(doc->attributes & kAttrHideHidden) || state->length == 0) return false;
    const std::int64_t begin = state->block->begin;
    MoveRunWalker(&state->walker, begin);
    while (true) {
        if (!state->walker.style || state->walker.style->Slot(kSlotHidden) == 0) return false;
        const std::int64_t next = state->walker.nextStyleRunStart;
        if (!state->walker.nextStyleRun || next >= begin + state->length) return true;
        MoveRunWalker(&state->walker, next);
    }
}

void LayOutHiddenBlock(Document* doc, LayoutState* state) {
    LineRecord line{};
    line.flags = kHiddenBlockLineFlags;
    line.container = state->rectIndex;
    const std::int64_t top = state->previousLineRect.bottom;
    line.rect = Rect{top, state->pageRect.left, top, state->pageRect.left};
    AppendRecord(doc, state, line);
    state->lineRect = line.rect;
}

// How many leading records of the old lines form whole lines that all kept their laid-out mark.
std::size_t KeptRecords(const std::vector<LineRecord>& old) {
    std::size_t kept = 0;
    std::size_t lastLine = 0;
    for (std::size_t i = 0; i < old.size();) {
        const std::size_t end = LineGroupEnd(old, i);
        const bool valid = std::all_of(old.begin() + static_cast<std::ptrdiff_t>(i),
                                       old.begin() + static_cast<std::ptrdiff_t>(end),
                                       [](const LineRecord& r) { return (r.flags & kLineLaidOut) != 0; });
        if (!valid) return kept;
        lastLine = i;
        kept = end;
        i = end;
    }
    // Every line kept its mark, yet the block asks for layout: build its last line again.
    return lastLine;
}

// Whether the old line at index may follow the line the state stands after, from where the
// next line goes: same start, same top and container, valid from there to the end.
bool OldLineMatches(const LayoutState* state, const std::vector<LineRecord>& old,
                    const std::vector<bool>& validFrom, std::size_t index, bool startsParagraph) {
    const LineRecord& line = old[index];
    return (line.flags & kValidLineMarks) == kValidLineMarks && line.offset == state->lineStart &&
           line.rect.top == state->nextTop && line.container == state->rectIndex &&
           ((line.flags & kLineFirstOfParagraph) != 0) == startsParagraph && validFrom[index];
}

// Whether the old line at index starts where the next line starts and kept its breaks (valid from
// there to the end), wherever it stands: the line a layout that places kept lines stops at.
bool OldLineStartsHere(const LayoutState* state, const std::vector<LineRecord>& old,
                       const std::vector<bool>& validFrom, std::size_t index, bool startsParagraph) {
    const LineRecord& line = old[index];
    return (line.flags & kValidLineMarks) == kValidLineMarks && line.offset == state->lineStart &&
           ((line.flags & kLineFirstOfParagraph) != 0) == startsParagraph && validFrom[index];
}

// Whether the kept lines from the old line may be placed where the layout now stands instead of
// being built again. A page-break procedure asks for it; a plain edit's layout takes it once the
// paragraphs it changed are past (the line starts a later paragraph) and the line stays on its
// page, whose width its breaks were made for: a line added or removed above costs only the moves.
bool PlacesKeptLineHere(const Document* doc, const LayoutState* state, const LineRecord& line,
                        bool startsParagraph) {
    if (doc->placeKeptLines) return true;
    return doc->pageBreakDepth == 0 && !PreviewLayoutRunning(doc) && startsParagraph &&
           line.container == state->rectIndex;
}

std::vector<bool> ValidSuffixes(const std::vector<LineRecord>& old) {
    std::vector<bool> valid(old.size() + 1, true);
    for (std::size_t i = old.size(); i-- > 0;) valid[i] = valid[i + 1] && (old[i].flags & kLineLaidOut);
    return valid;
}

// Builds the line at the state's offset until lineEndProc accepts it. Answers false when the
// builder made no progress.
bool BuildOneLine(Document* doc, LayoutState* state, std::int64_t lineStart) {
    state->intervalHeight = 0;
    for (state->attempts = 0; state->attempts < kMaxLineAttempts; ++state->attempts) {
        state->builtCount = state->lineIndex;
        doc->hooks.lineInitProc(doc, state, 1, state->userValue);
        state->offset = state->block->begin + lineStart;
        const std::int64_t segments = doc->hooks.buildLineProc(doc, state);
        state->lineJustBuilt = true;
        if (segments <= 0 || state->offset <= state->block->begin + lineStart) return false;
        if (doc->hooks.lineEndProc(doc, state)) return true;
    }
    return true;  // moved on as far as it goes: taken where it stands
}

struct PartialPlan {
    std::vector<LineRecord> old;
    std::vector<bool> validFrom;
    std::size_t kept = 0;
};

void KeepLeadingLines(Document* doc, LayoutState* state, const PartialPlan& plan) {
    for (std::size_t i = 0; i < plan.kept; ++i) AppendRecord(doc, state, plan.old[i]);
    if (plan.kept == 0) return;
    std::size_t first = plan.kept - 1;
    while (first > 0 && !(plan.old[first].flags & kLineFirstSegment)) --first;
    const auto count = static_cast<std::int64_t>(plan.kept - first);
    FollowLine(state, &plan.old[first], count);
    ApplyPageInsets(doc, state, plan.old[plan.kept - 1].container);
    for (std::size_t i = 0; i < plan.kept; ++i) IncludeInExtent(state, plan.old[i].rect, i == 0);
}

// Takes the lines a look-ahead handed on for the block, up to the last one with characters, which
// is built again (it was the last the look read, and the block's end may follow it): appended as a
// layout from the block's start would build them, the state standing after them. The line without
// characters after a final break is left out: a look cut short ends its lines as if the text ended
// there. Answers the offset the layout builds on from, and the lines taken.
std::int64_t TakeHandedLines(Document* doc, LayoutState* state, TextBlock* blocks, std::int64_t index,
                             std::int64_t* taken) {
    *taken = 0;
    std::vector<LineRecord> handed = detail::HandedLinesFor(doc, blocks, index);
    while (!handed.empty() && handed.back().offset >= state->length) handed.pop_back();
    std::size_t last = handed.size();
    while (last > 0 && !(handed[last - 1].flags & kLineFirstSegment)) --last;
    if (last <= 1) return 0;
    --last;  // the first segment of the last line
    for (std::size_t i = 0; i < last; ++i) {
        AppendRecord(doc, state, handed[i]);
        IncludeInExtent(state, handed[i].rect, i == 0);
        if (handed[i].flags & kLineFirstSegment) ++*taken;
    }
    std::size_t first = last - 1;
    while (first > 0 && !(handed[first].flags & kLineFirstSegment)) --first;
    FollowLine(state, &handed[first], static_cast<std::int64_t>(last - first));
    ApplyPageInsets(doc, state, handed[last - 1].container);
    return handed[last].offset;
}

// An anchored exclusion moved: every other block reaching below its old or new top is laid out
// again around its new place.
void MarkBlocksNearMovedExclusion(TextBlock* blocks, std::int64_t count, std::int64_t index,
                                  std::int64_t top) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (i != index && (i > index || blocks[i].bounds.bottom > top)) blocks[i].flags |= kBlockNeedsLayout;
    }
}

}  // namespace

namespace detail {

const LineRecord* EndBefore(const TextBlock* blocks, std::int64_t index) {
    for (std::int64_t k = index - 1; k >= 0; --k) {
        if (!(blocks[k].flags & kBlockHidden)) return &blocks[k].endLine;
    }
    return nullptr;
}

void InitLayoutPosition(Document* doc, LayoutState* state, TextBlock* blocks, std::int64_t index) {
    if (const LineRecord* previous = EndBefore(blocks, index)) {
        ApplyPageInsets(doc, state, previous->container);
        state->previousLineFlags = previous->flags;
        state->previousLineRect = previous->rect;
        return;
    }
    ApplyPageInsets(doc, state, 0);
    state->previousLineFlags = kFirstBlockPreviousFlags;
    state->previousLineRect =
        Rect{state->pageRect.top, state->pageRect.left, state->pageRect.top, state->pageRect.right};
}

namespace {

// What the layout of a block changed on the page: the old lines it replaced (the whole old block
// when none were kept apart) and the lines it built; old lines it took back unchanged are not.
void ReportBuiltLines(Document* doc, const TextBlock& block, const PartialPlan& plan, std::size_t stoppedAt,
                      const Rect& oldBounds) {
    if (!LinesChangedAreTold(doc)) return;
    const std::vector<LineRecord> now = CopyBlockLines(block);
    const std::size_t takenBack = plan.old.size() - std::min(stoppedAt, plan.old.size());
    const std::size_t builtEnd = now.size() >= takenBack ? now.size() - takenBack : 0;
    const std::size_t oldEnd = std::min(stoppedAt, plan.old.size());
    const std::size_t builtFrom = std::min(plan.kept, now.size());
    // Lines built where the lines they replace stood are told as far across as they reach.
    const bool inPlace =
        !plan.old.empty() && plan.kept <= oldEnd && builtFrom <= builtEnd &&
        LinesInPlace(std::span<const LineRecord>(plan.old).subspan(plan.kept, oldEnd - plan.kept),
                     std::span<const LineRecord>(now).subspan(builtFrom, builtEnd - builtFrom));
    ChangedBands bands(doc, inPlace ? ChangedBands::Across::kLines : ChangedBands::Across::kWholeWidth);
    if (plan.old.empty()) {
        bands.Add(oldBounds, -1);
        bands.Flush();
    }
    for (std::size_t i = plan.kept; i < stoppedAt && i < plan.old.size(); ++i) bands.Add(plan.old[i]);
    bands.Flush();
    for (std::size_t i = std::min(plan.kept, now.size()); i < builtEnd; ++i) bands.Add(now[i]);
}

// A block whose lines an invalidation (a format change, the whole text's) left for a full layout
// still shows them where they stood until they are drawn over: where a page's text now ends
// higher, no line built covers those rows. Its records, read before they are built again, say
// where they are; a block never laid out has none.
void ReportInvalidatedLines(Document* doc, const TextBlock& block) {
    if (!block.lines || !LinesChangedAreTold(doc)) return;
    const std::int64_t count = GetRecordCount(block.lines);
    MemoryLock lock(block.lines);
    const LineRecord* records = lock.As<LineRecord>();
    ChangedBands bands(doc);
    for (std::int64_t i = 0; i < count && records[i].flags != kLineEndRecord; ++i) bands.Add(records[i]);
}

}  // namespace

BlockOutcome LayOutBlockLines(Document* doc, TextBlock* blocks, std::int64_t blockCount, std::int64_t index,
                              bool allowPartial) {
    TextBlock* block = &blocks[index];
    const Rect oldBounds = (block->flags & kBlockLinesValid) ? block->bounds : Rect{};
    if (!(block->flags & kBlockLinesValid)) ReportInvalidatedLines(doc, *block);
    LayoutState state;
    BlockOutcome outcome;
    BlockResources resources(doc, &state);
    resources.Acquire(block);
    InitLayoutState(doc, &state, block, index);

    PartialPlan plan;
    if (allowPartial && (block->flags & kBlockLinesValid) && !(block->flags & kBlockLinesFixed)) {
        plan.old = CopyBlockLines(*block);
        plan.validFrom = ValidSuffixes(plan.old);
        // Lines placed after another end of the block before stand elsewhere now: none is kept as
        // it is, though the lines after the first one built may still be taken where they match.
        plan.kept = (block->flags & kBlockAfterMove) ? 0 : KeptRecords(plan.old);
    }
    const bool hidden = BlockAllHidden(doc, &state);
    std::size_t oldIndex = plan.kept;
    std::size_t stoppedAt = plan.old.size();
    // Where the old lines taken from an old line that stands elsewhere are placed again from.
    std::int64_t placeFrom = -1;
    if (state.length == 0) {
        BuildEmptyLine(doc, &state, kEmptyBlockLineFlags);
        IncludeInExtent(&state, state.lineRect, true);
        outcome.builtLines = 1;
    } else if (hidden) {
        LayOutHiddenBlock(doc, &state);
        state.blockExtent = state.lineRect;
    } else {
        KeepLeadingLines(doc, &state, plan);
        std::int64_t start = plan.kept > 0 ? plan.old[plan.kept].offset : 0;
        outcome.firstChanged = block->begin + start;
        // A block without lines of its own may take those a look-ahead built of it in this run (a
        // later look too).
        if (plan.old.empty() && allowPartial && !(block->flags & (kBlockLinesValid | kBlockLinesFixed)) &&
            !state.hasExclusions)
            start = TakeHandedLines(doc, &state, blocks, index, &outcome.builtLines);
        bool firstExtent = plan.kept == 0 && outcome.builtLines == 0;
        while (start < state.length) {
            const bool startsParagraph = (state.previousLineFlags & kLineEndsParagraph) != 0;
            detail::MoveWalkerWithin(&state.walker, block->begin + start, state.linksFree);
            state.lineStart = start;
            NextPageRect(doc, &state, startsParagraph, detail::ParagraphOf(doc, &state.walker));
            // Once an anchored exclusion moved, the old lines after it may lie around its old place.
            if (outcome.builtLines > 0 && !state.exclusionMoved) {
                while (oldIndex < plan.old.size() && plan.old[oldIndex].offset < start) ++oldIndex;
                if (oldIndex < plan.old.size() &&
                    OldLineMatches(&state, plan.old, plan.validFrom, oldIndex, startsParagraph)) {
                    stoppedAt = oldIndex;
                    break;
                }
                if (!state.hasExclusions && oldIndex < plan.old.size() &&
                    PlacesKeptLineHere(doc, &state, plan.old[oldIndex], startsParagraph) &&
                    OldLineStartsHere(&state, plan.old, plan.validFrom, oldIndex, startsParagraph)) {
                    stoppedAt = oldIndex;
                    placeFrom = block->begin + start;
                    break;
                }
            }
            state.lineIndex = state.builtCount;
            if (!BuildOneLine(doc, &state, start)) break;
            ++outcome.builtLines;
            const LineRecord* line = detail::BuiltRecord(&state, state.lineIndex);
            const std::int64_t count = state.builtCount - state.lineIndex;
            FollowLine(&state, line, count);
            IncludeInExtent(&state, state.previousLineRect, firstExtent);
            firstExtent = false;
            start = state.offset - block->begin;
            // A look ahead reads no further than the first line past the containers it asked for.
            if (PreviewLayoutRunning(doc) && doc->previewLastContainer >= 0 &&
                line->container > doc->previewLastContainer)
                break;
        }
        for (std::size_t i = stoppedAt; i < plan.old.size(); ++i) {
            AppendRecord(doc, &state, plan.old[i]);
            IncludeInExtent(&state, plan.old[i].rect, false);
        }
        if (stoppedAt < plan.old.size()) {
            std::size_t first = plan.old.size() - 1;
            while (first > stoppedAt && !(plan.old[first].flags & kLineFirstSegment)) --first;
            FollowLine(&state, &plan.old[first], static_cast<std::int64_t>(plan.old.size() - first));
        }
        outcome.lastChanged =
            block->begin + (stoppedAt < plan.old.size() ? plan.old[stoppedAt].offset : state.length);
        for (std::size_t i = plan.kept; i < stoppedAt; ++i) {
            if (plan.old[i].flags & kLineFirstSegment) ++outcome.replacedLines;
        }
    }
    if (state.length == 0 || hidden) {
        outcome.firstChanged = block->begin;
        outcome.lastChanged = block->end;
        outcome.replacedLines = static_cast<std::int64_t>(CopyBlockLines(*block).size());
    }
    FinishBlockLines(doc, &state, index + 1 < blockCount);
    if (state.exclusionMoved) {
        MarkBlocksNearMovedExclusion(blocks, blockCount, index, state.exclusionMovedTop);
        NoteLayoutChange(doc);
    }
    if (hidden)
        block->flags |= kBlockHidden;
    else
        block->flags &= static_cast<std::uint16_t>(~kBlockHidden);
    block->bounds = state.blockExtent;
    doc->hooks.lineInitProc(doc, &state, 2, state.userValue);
    resources.Release();
    block->flags = static_cast<std::uint16_t>((block->flags & kKeptBlockFlags) | kBlockLinesValid);
    ReportBuiltLines(doc, *block, plan, stoppedAt, oldBounds);
    if (placeFrom >= 0) {
        PlaceLinesAgain(doc, blocks, index, placeFrom);
        outcome.lastChanged = block->end;
    }
    return outcome;
}

}  // namespace detail

void InitLayoutState(Document* doc, LayoutState* state, TextBlock* block, std::int64_t blockIndex) {
    state->block = block;
    state->pageArea = doc->pageArea;
    state->pagesRepeat = (doc->docInfo.flags & (kPagesRepeatDown | kPagesRepeatRight)) != 0;
    state->hasExclusions = detail::HasExclusions(doc);
    state->areaWraps = (ClassifyShape(doc->pageArea) & kShapeHasEmptyComponent) != 0;
    const std::int64_t rects =
        doc->pageArea ? std::max<std::int64_t>(GetRecordCount(doc->pageArea) - 1, 0) : 0;
    state->rectsPerPage = state->pagesRepeat ? rects : 0;
    state->lastRectIndex =
        state->pagesRepeat ? std::numeric_limits<std::int64_t>::max() : std::max<std::int64_t>(rects - 1, 0);
    state->lastPageTold = 0;
    state->offset = block->begin;
    MemoryLock lock(doc->blocks);
    detail::InitLayoutPosition(doc, state, lock.As<TextBlock>(), blockIndex);
    const LineRecord* previous = detail::EndBefore(lock.As<TextBlock>(), blockIndex);
    block->placedAfterKnown = previous != nullptr;
    block->placedAfter = previous ? *previous : LineRecord{};
    state->firstRectIndex = state->rectIndex;
    state->nextTop = state->previousLineRect.bottom;
    doc->hooks.lineInitProc(doc, state, 0, state->userValue);
}

void LayoutEmptyBlock(Document* doc, LayoutState* state) {
    BuildEmptyLine(doc, state, kEmptyBlockLineFlags);
}

void FinishBlockLines(Document* doc, LayoutState* state, bool hasNext) {
    TextBlock* block = state->block;
    if (state->builtCount == 0) BuildEmptyLine(doc, state, kEmptyBlockLineFlags);
    LineRecord* last = detail::BuiltRecord(state, state->builtCount - 1);
    const bool hardBreak = (last->flags & kLineHardBreakFlags) != 0;
    if (hasNext && !hardBreak && !(last->flags & kLineHidden)) last->flags |= kLineContinuesInNextBlock;
    const bool endsText = block->end >= doc->textLength;
    const bool lastIsEmpty = last->offset >= state->length && state->length > 0 && state->builtCount > 1;
    if (endsText && hardBreak && !lastIsEmpty && state->length > 0) {
        const std::uint16_t flags = static_cast<std::uint16_t>(
            kEmptyLineFlags | ((last->flags & kLineEndsParagraph) ? kLineFirstOfParagraph : 0));
        BuildEmptyLine(doc, state, flags);
        IncludeInExtent(state, state->lineRect, false);
    }
    // The last visible line's last segment is where the next block continues.
    std::int64_t lastVisible = state->builtCount - 1;
    while (lastVisible > 0 && (detail::BuiltRecord(state, lastVisible)->flags & kLineHidden)) --lastVisible;
    std::int64_t first = lastVisible;
    while (first > 0 && !(detail::BuiltRecord(state, first)->flags & kLineFirstSegment)) --first;
    LineRecord endLine = *detail::BuiltRecord(state, lastVisible);
    endLine.rect = detail::LineGroupRect(detail::BuiltRecord(state, first), lastVisible - first + 1);
    block->endLine = endLine;

    LineRecord endRecord{};
    endRecord.offset = static_cast<std::uint16_t>(state->length);
    endRecord.flags = kLineEndRecord;
    endRecord.container = endLine.container;
    endRecord.rect = Rect{endLine.rect.bottom, endLine.rect.left, endLine.rect.bottom, endLine.rect.right};
    AppendRecord(doc, state, endRecord);

    // The block's records become the built ones.
    if (!block->lines) {
        block->lines =
            NewTaggedMemory(doc->globals->memory, sizeof(LineRecord), 0, kBlockLinesGrowBy, doc->memoryTag);
        SetPurgePriority(block->lines, kBlockLinesPurgePriority, false);
    }
    SetRecordCount(block->lines, state->builtCount);
    {
        MemoryLock to(block->lines);
        MemoryLock from(state->builtLines);
        MoveBytes(from.Data(), to.Data(), RecordBytes(sizeof(LineRecord), state->builtCount));
    }
    CompactMemory(block->lines);
    const bool continues = (endLine.flags & kLineContinuesInNextBlock) != 0;
    block->flags |= kBlockLinesBuilt;
    if (hasNext && !continues) block->flags |= kBlockNextStartsLine;
}

}  // namespace TextEngine
