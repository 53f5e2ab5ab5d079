// Which blocks a layout takes and what follows each block's lines: the page-break procedure
// (laying out again the blocks it marks, never repeating a break that moved nothing), line and
// paragraph counts, the following blocks' positions, and the layout of ranges of the text.

#include "engine/layout/TELineLayout.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEHooks.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/document/detail/TEDocumentExtent.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TEBlockLayoutPreview.h"
#include "engine/layout/TELineState.h"
#include "engine/layout/TEPageBreakReport.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "engine/layout/detail/TEFreeIntervals.h"
#include "engine/layout/detail/TEHandedLines.h"
#include "engine/layout/detail/TELayoutBlock.h"
#include "engine/layout/detail/TELayoutSteps.h"
#include "engine/layout/detail/TELinesChanged.h"
#include "engine/layout/detail/TEPageShift.h"
#include "engine/select/TEPositions.h"
#include "engine/shape/TERect.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <vector>

namespace TextEngine {
namespace {

static_assert((kBlockLookAheadOnly & (kBlockNeedsLayout | kBlockPaginate | kBlockLinesValid |
                                      kBlockAfterMove | kBlockJoinNext | kBlockHidden | kBlockLinesFixed |
                                      kBlockStopDrawing | kBlockFlowsOn | kBlockBoundsOnly | kBlockEdited)) ==
              0);

constexpr std::uint16_t kAsksForLayout = kBlockNeedsLayout | kBlockPaginate | kBlockLinesFixed;
constexpr std::uint16_t kAsksForLines = kBlockNeedsLayout | kBlockLinesFixed;
constexpr std::int64_t kAttrCountLines = 0x20;
constexpr std::int64_t kMaxRestarts = 256;

bool AsksForLayout(const TextBlock& block) {
    return (block.flags & kAsksForLayout) != 0;
}

bool AsksForBoundsOnly(const TextBlock& block) {
    return (block.flags & kBlockBoundsOnly) && !(block.flags & kAsksForLayout);
}

std::int64_t IndexOfBlock(const TextBlock* blocks, std::int64_t count, const TextBlock* block) {
    if (block >= blocks && block < blocks + count) return block - blocks;
    for (std::int64_t i = 0; i < count; ++i) {
        if (blocks[i].begin == block->begin) return i;
    }
    return -1;
}

// A block that needs only its bounds gets the union of its line rectangles. Its lines stay as they
// are: their right-to-left runs were put in display order when each line was accepted, and
// reordering placed segments again would move them out of place (the reversal is not its own
// inverse), so the bounds-only pass leaves the order as it stands.
void RecomputeBounds(TextBlock* block) {
    if (!block->lines) return;
    const std::int64_t count = GetRecordCount(block->lines);
    MemoryLock lock(block->lines);
    const LineRecord* records = lock.As<LineRecord>();
    bool first = true;
    for (std::int64_t i = 0; i < count && records[i].flags != kLineEndRecord; ++i) {
        const Rect& r = records[i].rect;
        if (first) block->bounds = r;
        block->bounds.top = std::min(block->bounds.top, r.top);
        block->bounds.left = std::min(block->bounds.left, r.left);
        block->bounds.bottom = std::max(block->bounds.bottom, r.bottom);
        block->bounds.right = std::max(block->bounds.right, r.right);
        first = false;
    }
    block->flags &= static_cast<std::uint16_t>(~kBlockBoundsOnly);
}

void ShiftBlockLines(TextBlock* block, std::int64_t dv) {
    OffsetRect(&block->bounds, 0, dv);
    OffsetRect(&block->endLine.rect, 0, dv);
    OffsetRect(&block->placedAfter.rect, 0, dv);
    if (!block->lines) return;
    const std::int64_t count = GetRecordCount(block->lines);
    MemoryLock lock(block->lines);
    LineRecord* records = lock.As<LineRecord>();
    for (std::int64_t i = 0; i < count; ++i) OffsetRect(&records[i].rect, 0, dv);
}

}  // namespace

namespace detail {

namespace {

// The block whose outermost page-break procedure is running on this thread. Its own layouts
// inside the procedure leave the blocks after it alone: the procedure's caller follows the
// block's end once, from where it stood before to where the procedure left it.
struct OwnPageBreaks {
    const Document* doc = nullptr;
    std::int64_t begin = -1;
};
thread_local OwnPageBreaks gOwnPageBreaks;

bool InOwnPageBreaks(const Document* doc, const TextBlock& block) {
    return gOwnPageBreaks.doc == doc && gOwnPageBreaks.begin == block.begin;
}

}  // namespace

void FollowBlockMove(Document* doc, TextBlock* blocks, std::int64_t count, std::int64_t index,
                     const LineRecord& oldEnd) {
    if (index + 1 >= count || PreviewLayoutRunning(doc)) return;
    // A move in the middle of the block's own page breaks is often taken back by a later break:
    // only the move the procedure leaves counts, and its caller follows that.
    if (doc->pageBreakDepth > 0 && InOwnPageBreaks(doc, blocks[index])) return;
    // The marks below ask blocks for layout: a text found settled is no longer. The lines after
    // keep their pages (an exact shift moves them on theirs); their own layouts say what moved.
    NoteLayoutMarks(doc);
    const LineRecord& newEnd = blocks[index].endLine;
    if (newEnd.flags & kLineContinuesInNextBlock) blocks[index + 1].flags |= kBlockNeedsLayout;
    const std::int64_t dv = newEnd.rect.bottom - oldEnd.rect.bottom;
    if (dv == 0 && newEnd.container == oldEnd.container) return;
    const bool exactShift = !(doc->docInfo.flags & (kPagesRepeatDown | kPagesRepeatRight)) &&
                            newEnd.container == oldEnd.container;
    // Lines fitted around the exclusion area (and anchored exclusions, which follow their line
    // only when it is built) cannot simply be shifted: the blocks after are laid out again.
    const bool aroundExclusions = detail::HasExclusions(doc);
    blocks[index + 1].flags |= kBlockAfterMove;
    for (std::int64_t k = index + 1; k < count; ++k) {
        TextBlock& next = blocks[k];
        if (aroundExclusions) {
            // Not a partial layout either: every line of the block may meet the exclusions anew.
            next.flags = static_cast<std::uint16_t>((next.flags & ~kBlockLinesValid) | kBlockNeedsLayout);
            continue;
        }
        const bool placed = (next.flags & kBlockLinesValid) && !(next.flags & kAsksForLines);
        if (placed && exactShift) ShiftBlockLines(&next, dv);
        next.flags |= kBlockPaginate;
    }
    // Shifted lines moved from the old end down; the others tell their own moves when placed.
    if (exactShift && !aroundExclusions)
        ReportLinesChanged(doc, std::min(oldEnd.rect.bottom, newEnd.rect.bottom), kLinesChangedToEnd);
}

std::int64_t RunPageBreakProc(Document* doc, TextBlock* block, EditResult* result, std::int64_t firstChanged,
                              std::int64_t lastChanged, std::int64_t mode) {
    struct DepthScope {
        DepthScope(Document* d, bool outermost, std::int64_t begin) : doc(d), outer(gOwnPageBreaks) {
            ++doc->pageBreakDepth;
            if (outermost) gOwnPageBreaks = {doc, begin};
        }
        ~DepthScope() {
            --doc->pageBreakDepth;
            gOwnPageBreaks = outer;
        }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
        Document* doc;
        OwnPageBreaks outer;
    };
    // The outermost procedure's changes to the block are told as the lines it left against the
    // lines it found.
    const bool outermost = doc->pageBreakDepth == 0 && !PreviewLayoutRunning(doc);
    const std::vector<LineRecord> before = outermost ? CopyBlockLines(*block) : std::vector<LineRecord>{};
    std::int64_t answer = 0;
    {
        const DepthScope depth(doc, outermost, block->begin);
        answer = doc->hooks.pageBreakProc(doc, block, result, firstChanged, lastChanged, mode);
    }
    if (outermost) ReportDifferentLines(doc, before, CopyBlockLines(*block));
    return answer;
}

}  // namespace detail

namespace {

void MergeResult(EditResult* result, bool* any, const detail::BlockOutcome& outcome) {
    if (!result) return;
    if (!*any) {
        result->firstChanged = outcome.firstChanged;
        result->lastChanged = outcome.lastChanged;
    } else {
        result->firstChanged = std::min(result->firstChanged, outcome.firstChanged);
        result->lastChanged = std::max(result->lastChanged, outcome.lastChanged);
    }
    result->builtLines =
        static_cast<std::int16_t>(std::min<std::int64_t>(result->builtLines + outcome.builtLines, 0x7FFF));
    result->replacedLines = static_cast<std::int16_t>(
        std::min<std::int64_t>(result->replacedLines + outcome.replacedLines, 0x7FFF));
    *any = true;
}

// What follows a block's lines: its page breaks, the line counts and the blocks after it, which
// follow its end from where it stood; answers pageBreakProc's answer.
std::int64_t FollowBlockLines(Document* doc, TextBlock* blocks, std::int64_t count, std::int64_t k,
                              EditResult* result, std::int64_t firstChanged, std::int64_t lastChanged,
                              const LineRecord& oldEnd) {
    const std::int64_t answer =
        detail::RunPageBreakProc(doc, &blocks[k], result, firstChanged, lastChanged, kPageBreakModeLayout);
    if ((doc->attributes & (kAttrCountLines | kAttrEstimatedLayout)) && !PreviewLayoutRunning(doc))
        CountBlockLines(doc, blocks, count, k);
    detail::FollowBlockMove(doc, blocks, count, k, oldEnd);
    return answer;
}

// Whether the page breaks of a block a typed key just laid out may wait for the key's repaint:
// the block is the last of the run, its last line stands where it stood (the next block follows
// it: nothing after it moves before they run), and no break of another block is pending.
bool PageBreaksMayWait(const Document* doc, const TextBlock& block, const LineRecord& oldEnd,
                       const EditResult* result, const detail::BlockOutcome& outcome) {
    const WaitingPageBreaks& waiting = doc->waitingPageBreaks;
    return waiting.keyDepth > 0 && !waiting.waiting && waiting.holdDepth == 0 && result &&
           doc->previewDepth == 0 && doc->pageBreakDepth == 0 && doc->pendingBreak <= 0 &&
           !(doc->attributes & kAttrEstimatedLayout) && !detail::HasExclusions(doc) &&
           !(block.flags & kBlockHidden) && outcome.firstChanged < outcome.lastChanged &&
           block.endLine.rect == oldEnd.rect && block.endLine.container == oldEnd.container &&
           block.endLine.flags == oldEnd.flags;
}

// Lays out one block of the range and runs what follows it; answers pageBreakProc's answer. The
// last block of a typed key's run may leave its page breaks waiting (TEWaitingPageBreaks.h).
std::int64_t LayOutOne(Document* doc, TextBlock* blocks, std::int64_t count, std::int64_t k,
                       EditResult* result, bool* any, bool allowPartial, bool last = false) {
    NoteBlockLinesChange(doc, blocks[k]);
    const LineRecord oldEnd = blocks[k].endLine;
    const detail::BlockOutcome outcome = detail::LayOutBlockLines(doc, blocks, count, k, allowPartial);
    // A look-ahead's lines, as built before its page-break procedure runs, go to the block's own
    // layout.
    if (doc->previewDepth == 1) detail::HandLinesOn(doc, blocks, k);
    MergeResult(result, any, outcome);
    if (last && PageBreaksMayWait(doc, blocks[k], oldEnd, result, outcome)) {
        WaitingPageBreaks& waiting = doc->waitingPageBreaks;
        waiting.waiting = true;
        ++waiting.waits;
        waiting.blockBegin = blocks[k].begin;
        waiting.firstChanged = outcome.firstChanged;
        waiting.lastChanged = outcome.lastChanged;
        // The end stands: only a next block that continues this block's last line is marked.
        detail::FollowBlockMove(doc, blocks, count, k, oldEnd);
        return 0;
    }
    return FollowBlockLines(doc, blocks, count, k, result, outcome.firstChanged, outcome.lastChanged, oldEnd);
}

void ReplaceOne(Document* doc, TextBlock* blocks, std::int64_t k, EditResult* result) {
    ReplaceLines(doc, &blocks[k], blocks[k].begin, result);
}

// Whether the blocks after k were placed after k's end as it stands, so that placing them again
// can only give what they hold: k was placed again (not laid out), ended where it ended before,
// and the next block's lines were placed after that end (no move reached it since).
bool SettledWhereItWas(Document* doc, const TextBlock* blocks, std::int64_t count, std::int64_t k,
                       const LineRecord& endBefore, bool nextAfterMove) {
    if (k + 1 >= count || nextAfterMove || detail::HasExclusions(doc)) return false;
    const TextBlock& block = blocks[k];
    if (AsksForLayout(block) || (block.flags & kBlockHidden) || !(block.flags & kBlockLinesValid))
        return false;
    return block.endLine == endBefore;
}

// Takes back the placement marks that only carried a move on, from the block after k up to the
// first block marked for anything else or placed after another end than its predecessor's.
void TakeBackFollowingMarks(TextBlock* blocks, std::int64_t count, std::int64_t k) {
    // A move mark the placing itself gave the next block stands for an end that came back.
    blocks[k + 1].flags &= static_cast<std::uint16_t>(~kBlockAfterMove);
    for (std::int64_t j = k + 1; j < count; ++j) {
        TextBlock& next = blocks[j];
        const bool onlyFollows = (next.flags & (kAsksForLayout | kBlockAfterMove | kBlockLinesValid)) ==
                                 (kBlockPaginate | kBlockLinesValid);
        if (!onlyFollows) return;
        next.flags &= static_cast<std::uint16_t>(~kBlockPaginate);
    }
}

// Marks blocks[k] to be placed and paginated again because what its page breaks read of the next
// block changed. When nothing else asks for it or for the block before it, its lines stand as its
// last pass left them, and the mark says so.
void MarkForLookAhead(TextBlock* blocks, std::int64_t k) {
    const std::uint16_t others = kAsksForLayout | kBlockAfterMove;
    const bool only = (blocks[k].flags & kBlockLinesValid) && !(blocks[k].flags & others) &&
                      (k == 0 || !AsksForLayout(blocks[k - 1]));
    blocks[k].flags |= only ? kBlockPaginate | kBlockLookAheadOnly : kBlockPaginate;
}

// The lowest marked block at or before k.
std::int64_t FirstMarked(const TextBlock* blocks, std::int64_t k) {
    while (k > 0 && AsksForLayout(blocks[k - 1])) --k;
    return k;
}

// A page break that came again or too often moves nothing: the marks it set are taken back (the
// lines just laid out stand) and the break is dropped.
void RefuseBreak(Document* doc, TextBlock* blocks, std::int64_t from, std::int64_t to) {
    for (std::int64_t b = from; b <= to; ++b) {
        if (blocks[b].lines)
            blocks[b].flags =
                static_cast<std::uint16_t>((blocks[b].flags & ~kBlockNeedsLayout) | kBlockLinesValid);
    }
    doc->pendingBreak = -1;
}

// Lays out the blocks from first through index, starting again from the first marked block
// whenever a page break laid blocks out again; breaksSeen holds the breaks that did so already.
void LayOutBlocks(Document* doc, TextBlock* blocks, std::int64_t count, std::int64_t first,
                  std::int64_t index, EditResult* result, bool force, bool allowPartial,
                  std::vector<std::int64_t> breaksSeen = {}) {
    // Each block whose lines change says so itself.
    NoteLayoutMarks(doc);
    const bool estimated = (doc->attributes & kAttrEstimatedLayout) != 0;
    const std::int64_t total = index - first + 1;
    const bool progress = total > 1 || blocks[index].Length() > kProgressCharacters;
    bool any = false;
    for (std::int64_t k = first; k <= index; ++k) {
        if (progress) doc->hooks.progressProc(doc, 0, std::max<std::int64_t>(k - first, 0), total);
        TextBlock& block = blocks[k];
        const bool asked = k == index && force;
        // The look-ahead mark holds only for the placing of a block that needs no lines.
        if (estimated || asked || (block.flags & kAsksForLines) || !(block.flags & kBlockLinesValid))
            block.flags &= static_cast<std::uint16_t>(~kBlockLookAheadOnly);
        if (estimated) {
            if (asked)
                LayOutOne(doc, blocks, count, k, result, &any, allowPartial);
            else if (block.flags & kBlockEdited)
                EstimateBlockLayout(doc, &block);
            continue;
        }
        const bool needsLines = asked || (block.flags & kAsksForLines) || !(block.flags & kBlockLinesValid);
        if (!needsLines) {
            if (!(block.flags & kBlockPaginate)) continue;
            // Carried along by whole pages: the breaks and page starts stand, a page further on.
            if (detail::ShiftByWholePages(doc, blocks, count, k, result)) continue;
            const LineRecord endBefore = block.endLine;
            const bool nextAfterMove = k + 1 < count && (blocks[k + 1].flags & kBlockAfterMove);
            ReplaceOne(doc, blocks, k, result);
            block.flags &= static_cast<std::uint16_t>(~kBlockLookAheadOnly);
            const bool breakPending = (block.flags & kAsksForLines) && doc->pendingBreak > 0;
            if (!breakPending && SettledWhereItWas(doc, blocks, count, k, endBefore, nextAfterMove))
                TakeBackFollowingMarks(blocks, count, k);
            // A page break made while placing the lines marks the block for a full layout.
            if (!breakPending) continue;
        } else if (LayOutOne(doc, blocks, count, k, result, &any, allowPartial, k == index) != 1) {
            continue;
        }
        const std::int64_t pending = doc->pendingBreak;
        const std::int64_t marked = FirstMarked(blocks, k);
        const bool repeated = std::find(breaksSeen.begin(), breaksSeen.end(), pending) != breaksSeen.end();
        if (repeated || static_cast<std::int64_t>(breaksSeen.size()) >= kMaxRestarts) {
            RefuseBreak(doc, blocks, marked, k);
            continue;
        }
        breaksSeen.push_back(pending);
        first = std::min(first, marked);
        k = marked - 1;  // the loop steps to the first marked block
    }
    if (progress) doc->hooks.progressProc(doc, 0, total, total);
    // A break nobody reached is not left pending for an unrelated later layout.
    if (!breaksSeen.empty() && doc->pendingBreak == breaksSeen.back()) doc->pendingBreak = -1;
}

std::int64_t ParagraphBreakCount(Document* doc, const TextBlock& block) {
    if (!block.text) return 0;
    const auto breakUnit = static_cast<char16_t>(doc->globals->engineSettings[kSettingReturn]);
    const std::int64_t length = std::min(block.Length(), GetRecordCount(block.text));
    MemoryLock lock(block.text);
    const char16_t* chars = lock.As<char16_t>();
    return std::count(chars, chars + length, breakUnit);
}

void OwnCounts(Document* doc, TextBlock* block) {
    block->lineCount = 0;
    block->paragraphCount = 0;
    if (block->Length() == 0 || (block->flags & kBlockHidden)) return;
    if (!(block->flags & kBlockLinesValid) || !block->lines) {
        const auto breaks =
            static_cast<std::uint16_t>(std::min<std::int64_t>(ParagraphBreakCount(doc, *block), 0xFFFF));
        block->lineCount = block->paragraphCount = breaks;
        return;
    }
    const std::int64_t count = GetRecordCount(block->lines);
    MemoryLock lock(block->lines);
    const LineRecord* records = lock.As<LineRecord>();
    for (std::int64_t i = 0; i < count && records[i].flags != kLineEndRecord; ++i) {
        const LineRecord& r = records[i];
        const bool empty = r.offset >= block->Length();
        if (!(r.flags & (kLineFirstSegment | kLineFirstOfParagraph)) || (r.flags & kLineHidden) || empty)
            continue;
        ++block->lineCount;
        if (r.flags & kLineFirstOfParagraph) ++block->paragraphCount;
    }
}

}  // namespace

void ComputeLines(Document* doc, TextBlock* block, EditResult* result, bool force) {
    if (!doc || !block || !doc->blocks) return;
    const detail::LayoutRunScope run(doc);
    const std::int64_t count = GetRecordCount(doc->blocks);
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    const std::int64_t index = IndexOfBlock(blocks, count, block);
    if (index < 0) return;
    if (result) {
        result->firstChanged = result->lastChanged = blocks[index].begin;
        result->builtLines = result->replacedLines = 0;
    }
    bool laidOut = true;
    if (force || AsksForLayout(blocks[index])) {
        // Page breaks a typed key left waiting run before any other layout.
        detail::FinishWaitingPageBreaks(doc);
        // Checked before the blocks are chosen: a changed direction (and the first check of a
        // document) marks every block, and they are laid out in this same pass.
        const bool directionChanged = CheckSystemDirection(doc) != 0;
        // Changed page settings, or lines placed for the other direction, leave no old line
        // worth keeping.
        const bool settingsChanged = (doc->attributes & kAttrPageSettingsChanged) != 0;
        doc->attributes &= ~kAttrPageSettingsChanged;
        // The page breaks of the block before looked into this one: when what they read changed,
        // that block is placed again first. A page-break procedure's own layouts change no text
        // (what they would find changed is a format renumbered), and placing the block before
        // again inside one would run its procedure amid another block's.
        if (index > 0 && (blocks[index].flags & kAsksForLines) && !PreviewLayoutRunning(doc) &&
            doc->pageBreakDepth == 0 && !LookAheadStillHolds(doc, blocks, count, index - 1))
            MarkForLookAhead(blocks, index - 1);
        LayOutBlocks(doc, blocks, count, FirstMarked(blocks, index), index, result, force,
                     !settingsChanged && !directionChanged);
    } else if (AsksForBoundsOnly(blocks[index])) {
        RecomputeBounds(&blocks[index]);
    } else {
        laidOut = false;
    }
    if (laidOut && !StyledInsertionActive(doc) && !PreviewLayoutRunning(doc))
        ComputeDocumentExtent(doc, LastBlockLayout::kKeep);
    if (block != &blocks[index]) *block = blocks[index];
}

void LayoutRange(Document* doc, std::int64_t from, std::int64_t to) {
    if (!doc || !doc->blocks) return;
    const std::int64_t count = GetRecordCount(doc->blocks);
    if (count == 0) return;
    from = std::clamp<std::int64_t>(from, 0, doc->textLength);
    to = std::clamp<std::int64_t>(to, from, doc->textLength);
    const detail::LayoutRunScope run(doc);
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t k = 0; k < count; ++k) {
        if (blocks[k].end < from && k + 1 < count) continue;
        if (blocks[k].begin > to) break;
        // A block that asks for nothing is left as ComputeLines would leave it, without the call.
        if (!AsksForLayout(blocks[k]) && !AsksForBoundsOnly(blocks[k])) continue;
        ComputeLines(doc, &blocks[k], nullptr, false);
    }
}

void LayoutRange(MemoryRef document, std::int64_t from, std::int64_t to) {
    if (!document) return;
    MemoryLock lock(document);
    LayoutRange(lock.As<Document>(), from, to);
}

void LayoutText(Document* doc) {
    if (doc) LayoutRange(doc, 0, doc->textLength);
}

namespace {

// What the settled record of the document compares: the state its layout stands in now.
SettledLayout SettledKeyOf(const Document* doc) {
    return {doc->layoutStamp, doc->changeCount.mark, doc->textLength, doc->blocks,
            GetRecordCount(doc->blocks)};
}

// The first block that asks for layout; -1 when none does, and always for an estimated layout,
// whose blocks are laid out only when asked for one by one. A look that finds none is remembered
// until the layout changes.
std::int64_t FirstMarkedBlock(Document* doc) {
    if (!doc->blocks || (doc->attributes & kAttrEstimatedLayout)) return -1;
    const SettledLayout now = SettledKeyOf(doc);
    if (doc->settled == now) return -1;
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t k = 0; k < now.blockCount; ++k)
        if (AsksForLayout(blocks[k])) return k;
    doc->settled = now;
    return -1;
}

// Lays out the block at index (with the marked blocks just before it, as ComputeLines does).
void LayOutBlockAt(Document* doc, std::int64_t index) {
    MemoryLock lock(doc->blocks);
    ComputeLines(doc, lock.As<TextBlock>() + index, nullptr, false);
}

// The bottom of the block before index as it stands (document coordinates); none for the first.
std::int64_t BottomBefore(const Document* doc, std::int64_t index) {
    if (index <= 0) return INT64_MIN;
    MemoryLock lock(doc->blocks);
    return lock.As<TextBlock>()[index - 1].bounds.bottom;
}

}  // namespace

void LayOutThrough(MemoryRef document, std::int64_t y) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const detail::LayoutRunScope run(doc);
    // Each round lays out one marked block: the number of blocks bounds the rounds.
    const std::int64_t rounds = doc->blocks ? GetRecordCount(doc->blocks) : 0;
    for (std::int64_t round = 0; round < rounds; ++round) {
        const std::int64_t marked = FirstMarkedBlock(doc);
        if (marked < 0 || BottomBefore(doc, marked) > y) return;
        LayOutBlockAt(doc, marked);
    }
}

bool LayOutMarkedBlocks(MemoryRef document, std::int64_t blocks) {
    if (!document) return false;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const detail::LayoutRunScope run(doc);
    for (std::int64_t done = 0; done < blocks; ++done) {
        const std::int64_t marked = FirstMarkedBlock(doc);
        if (marked < 0) return false;
        LayOutBlockAt(doc, marked);
    }
    return FirstMarkedBlock(doc) >= 0;
}

bool HasMarkedBlocks(MemoryRef document) {
    if (!document) return false;
    MemoryLock lock(document);
    return AnyBlockAsksForLayout(lock.As<Document>());
}

bool AnyBlockAsksForLayout(Document* doc) {
    return doc && FirstMarkedBlock(doc) >= 0;
}

void EstimateBlockLayout(Document* doc, TextBlock* block) {
    if (!doc || !block || !doc->blocks) return;
    const std::int64_t count = GetRecordCount(doc->blocks);
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    const std::int64_t index = IndexOfBlock(blocks, count, block);
    if (index < 0) return;
    NoteBlockLinesChange(doc, blocks[index]);
    TextBlock& target = blocks[index];
    Rect page{};
    if (doc->pageArea && GetRecordCount(doc->pageArea) > 0) GetRecord(doc->pageArea, 0, &page);
    const std::int64_t top = index > 0 ? blocks[index - 1].bounds.bottom : page.top;
    StyleRecord style0;
    GetRecord(doc->styles, 0, &style0);
    const std::int64_t height = std::max<std::int64_t>(style0.ascent + style0.descent + style0.leading, 1);
    const std::int64_t lines = std::max<std::int64_t>(
        {static_cast<std::int64_t>(target.lineCount), ParagraphBreakCount(doc, target), 1});
    target.bounds = Rect{top, page.left, top + lines * height, page.right};
    SetRecordCount(target.lines, 1);
    LineRecord end{};
    end.offset = static_cast<std::uint16_t>(std::min<std::int64_t>(target.Length(), 0xFFFF));
    end.flags = kLineEndRecord;
    end.rect = Rect{target.bounds.bottom, page.left, target.bounds.bottom, page.right};
    {
        MemoryLock lines(target.lines);
        lines.As<LineRecord>()[0] = end;
    }
    target.endLine = end;
    target.endLine.flags = static_cast<std::uint16_t>(kLineLastSegment | kLineEndsParagraph);
    target.flags &= static_cast<std::uint16_t>(~kBlockLinesValid);
    if (block != &target) *block = target;
}

namespace detail {

bool FinishWaitingPageBreaks(Document* doc) {
    if (!doc) return false;
    WaitingPageBreaks& waiting = doc->waitingPageBreaks;
    if (!waiting.waiting || waiting.holdDepth > 0) return false;
    waiting.waiting = false;
    if (!doc->blocks) return false;
    const detail::LayoutRunScope run(doc);
    const std::int64_t count = GetRecordCount(doc->blocks);
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    const auto found =
        std::lower_bound(blocks, blocks + count, waiting.blockBegin,
                         [](const TextBlock& block, std::int64_t begin) { return block.begin < begin; });
    if (found == blocks + count || found->begin != waiting.blockBegin) return false;
    const std::int64_t k = found - blocks;
    // As the key's layout would have gone on: the block's page breaks from its end as built, and
    // the layout started again from the blocks a break marked.
    const std::uint64_t stampBefore = doc->layoutStamp;
    NoteBlockLinesChange(doc, blocks[k]);
    EditResult result;
    result.firstChanged = waiting.firstChanged;
    result.lastChanged = waiting.lastChanged;
    const LineRecord oldEnd = blocks[k].endLine;
    const std::vector<LineRecord> before = CopyBlockLines(blocks[k]);
    bool moved = false;
    if (FollowBlockLines(doc, blocks, count, k, &result, waiting.firstChanged, waiting.lastChanged, oldEnd) ==
        1) {
        LayOutBlocks(doc, blocks, count, FirstMarked(blocks, k), k, &result, false, true,
                     {doc->pendingBreak});
        moved = true;
    }
    if (!StyledInsertionActive(doc) && !PreviewLayoutRunning(doc))
        ComputeDocumentExtent(doc, LastBlockLayout::kKeep);
    const bool changed =
        moved || CopyBlockLines(blocks[k]) != before || !(blocks[k].endLine.rect == oldEnd.rect);
    // Page breaks that moved no line leave every line as the key's repaint read it: what was
    // worked out from those lines since (the visible range, the page table) still holds.
    if (!changed && std::none_of(blocks, blocks + count, AsksForLayout)) doc->layoutStamp = stampBefore;
    return changed;
}

}  // namespace detail

void CountBlockLines(Document* doc, TextBlock* blocks, std::int64_t blockCount, std::int64_t index) {
    if (!doc || !blocks || index < 0 || index >= blockCount) return;
    OwnCounts(doc, &blocks[index]);
    for (std::int64_t k = std::max<std::int64_t>(index, 1); k < blockCount; ++k) {
        const TextBlock& previous = blocks[k - 1];
        blocks[k].linesBefore = previous.linesBefore + previous.lineCount;
        blocks[k].paragraphsBefore = previous.paragraphsBefore + previous.paragraphCount;
    }
    if (index == 0) blocks[0].linesBefore = blocks[0].paragraphsBefore = 0;
}

}  // namespace TextEngine
