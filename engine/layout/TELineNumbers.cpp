/*
 * Answers totals, numbers at an offset, ranges and bounds for lines and paragraphs with one set of
 * helpers, steered by a NumberKind that picks the start flag and the block's two count fields.
 * Each block holds how many starts lie before it and how many it has itself, so a query finds its
 * block first and then walks only that block's line records. Blocks are laid out before their
 * counts are read. Bounds are the range of number n handed on to GetOffsetRangeBounds.
 */
#include "engine/layout/TELineNumbers.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/detail/TEBlockLayout.h"
#include "engine/select/TEPositions.h"
#include "engine/select/detail/TEPositionSupport.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TETextBlocks.h"

namespace TextEngine {
namespace {

using detail::BlockLines;
using detail::BlockLinesAt;
using detail::BlockList;

// Lines and paragraphs are numbered alike from the flag that starts one and the block's counts.
struct NumberKind {
    std::uint16_t startFlag;
    // Pointers to members, applied as block->*kind.before, let the same code read either pair of
    // counts.
    std::int64_t TextBlock::*before;
    std::uint16_t TextBlock::*count;
};

constexpr NumberKind kLines{kLineFirstSegment, &TextBlock::linesBefore, &TextBlock::lineCount};
constexpr NumberKind kParagraphs{kLineFirstOfParagraph, &TextBlock::paragraphsBefore,
                                 &TextBlock::paragraphCount};

bool KeepsCounts(const Document* doc) {
    return (doc->attributes & kAttrKeepLineCounts) != 0;
}

// The last block's before plus its own count is the total, so the earlier blocks are not walked
// here: 40 before and 3 in it give 43.
std::int64_t CountOf(MemoryRef ref, const NumberKind& kind) {
    MemoryLock lock(ref);
    Document* doc = lock.As<Document>();
    const std::int64_t blocks = doc->blocks ? GetRecordCount(doc->blocks) : 0;
    if (!KeepsCounts(doc) || blocks == 0) return 0;
    BlockList list(doc);
    TextBlock* last = list.At(blocks - 1);
    LayOutBlockIfNeeded(doc, last);
    return last->*kind.before + last->*kind.count;
}

// The record index of the k-th start (from 1) of the kind in the block, or -1.
std::int64_t KthStart(const BlockLines& lines, const NumberKind& kind, std::int64_t k) {
    for (std::int64_t i = 0; i < lines.Count(); ++i) {
        // k drops only at records that carry the flag. With starts at records 0, 3 and 5, k = 2
        // falls to 1 at record 0 and to 0 at record 3, which is the answer. A k below 1 or above
        // the number of starts gives -1.
        if ((lines[i].flags & kind.startFlag) && --k == 0) return i;
    }
    return -1;
}

// The next start of the kind after record index i, or -1 (the end marker).
std::int64_t NextStart(const BlockLines& lines, const NumberKind& kind, std::int64_t i) {
    for (std::int64_t j = i + 1; j < lines.Count(); ++j)
        if (lines[j].flags & kind.startFlag) return j;
    return -1;
}

// The first block, laid out, whose counts reach n; else the last block that holds text.
std::int64_t BlockReaching(Document* doc, const BlockList& blocks, const NumberKind& kind, std::int64_t n) {
    // Index 0 stands when no block holds text; RangeOf has already turned away an empty block
    // list.
    std::int64_t lastWithText = 0;
    for (std::int64_t b = 0; b < blocks.Count(); ++b) {
        TextBlock* block = blocks.At(b);
        LayOutBlockIfNeeded(doc, block);
        if (block->Length() > 0) lastWithText = b;
        // With blocks counting 0 + 4 and 4 + 3, n = 6 passes the first (4) and stops at the second
        // (7).
        if (block->*kind.before + block->*kind.count >= n) return b;
    }
    return lastWithText;
}

OffsetRange RangeOf(MemoryRef ref, const NumberKind& kind, std::int64_t n) {
    MemoryLock lock(ref);
    Document* doc = lock.As<Document>();
    // Without this test an n below 1 would match the first block, and an empty list would still be
    // asked for block 0.
    if (!KeepsCounts(doc) || n < 1 || !doc->blocks || GetRecordCount(doc->blocks) == 0) return {};
    BlockList blocks(doc);
    const TextBlock* block = blocks.At(BlockReaching(doc, blocks, kind, n));
    BlockLines lines(block);
    const std::int64_t i = KthStart(lines, kind, n - block->*kind.before);
    // An n past the last start ends up here and gets an empty range at the block's end.
    if (i < 0) return {block->end, block->end};
    const std::int64_t start = lines.StartOf(block, i);
    const std::int64_t next = NextStart(lines, kind, i);
    if (next < 0) return {start, block->end};
    const std::int64_t nextStart = lines.StartOf(block, next);
    // The last character (the break, or the space a line wraps at) stays out.
    return {start, nextStart - start > 1 ? nextStart - 1 : nextStart};
}

std::int64_t BoundsOf(MemoryRef ref, OffsetRange range, BoundsOrigin origin, BoundsScaling scaling,
                      Rect* out) {
    MemoryGlobals* memory = MemoryLock(ref).As<Document>()->globals->memory;
    MemoryRef ranges = NewMemory(memory, sizeof(OffsetRange), 1, 1, ClearMode::kClear);
    {
        // The inner scope ends this lock before the one-record range list is passed on and
        // disposed of.
        MemoryLock lock(ranges);
        lock.As<OffsetRange>()[0] = range;
    }
    const std::int64_t descent = GetOffsetRangeBounds(
        ref, ranges, origin == BoundsOrigin::kSubtractVisualOrigin, scaling == BoundsScaling::kScaled, out);
    DisposeMemory(ranges);
    return descent;
}

}  // namespace

std::int64_t CountLines(MemoryRef doc) {
    return CountOf(doc, kLines);
}

std::int64_t CountParagraphs(MemoryRef doc) {
    return CountOf(doc, kParagraphs);
}

std::int64_t LineNumberAt(MemoryRef ref, std::int64_t position, LineStartOffset atStart) {
    MemoryLock lock(ref);
    Document* doc = lock.As<Document>();
    if (!KeepsCounts(doc)) return 0;
    const std::int64_t offset = detail::ClampToTextLength(doc, position);
    const BlockLinesAt at(doc, offset, BlockLayout::kLayOut, BlockLoad::kLoad);
    const TextBlock* block = at.Block();
    const BlockLines& lines = at.Lines();
    std::int64_t number = block->linesBefore;
    for (std::int64_t i = 0; i < lines.Count(); ++i) {
        const bool startsLine = (lines[i].flags & kLineFirstSegment) != 0;
        const std::int64_t start = lines.StartOf(block, i);
        // The walk stops at the first record at or past offset, so it relies on records being in
        // text order. With 10 lines before the block and line starts at 0, 20 and 40 in it, offset
        // 20 gives 12, or 11 with kEndsPreviousLine.
        if (start >= offset) {
            if (start == offset && startsLine && atStart == LineStartOffset::kStartsLine) ++number;
            break;
        }
        if (startsLine) ++number;
    }
    return number;
}

std::int64_t ParagraphNumberAt(MemoryRef ref, std::int64_t offset) {
    MemoryLock lock(ref);
    Document* doc = lock.As<Document>();
    if (!KeepsCounts(doc)) return 0;
    const std::int64_t at = detail::ClampToTextLength(doc, offset);
    const BlockLinesAt held(doc, at, BlockLayout::kLayOut, BlockLoad::kLoad);
    const TextBlock* block = held.Block();
    const BlockLines& lines = held.Lines();
    // A block may begin inside a paragraph counted before it.
    std::int64_t number = block->paragraphsBefore;
    // The comparison includes a start exactly at the offset: with 2 paragraphs before and starts
    // at 100 and 150, offset 150 gives 4 and 149 gives 3.
    for (std::int64_t i = 0; i < lines.Count() && lines.StartOf(block, i) <= at; ++i)
        if (lines[i].flags & kLineFirstOfParagraph) ++number;
    return number;
}

OffsetRange LineRange(MemoryRef doc, std::int64_t n) {
    return RangeOf(doc, kLines, n);
}

OffsetRange ParagraphRange(MemoryRef doc, std::int64_t n) {
    return RangeOf(doc, kParagraphs, n);
}

std::int64_t LineBounds(MemoryRef doc, std::int64_t n, BoundsOrigin origin, BoundsScaling scaling,
                        Rect* out) {
    return BoundsOf(doc, LineRange(doc, n), origin, scaling, out);
}

std::int64_t ParagraphBounds(MemoryRef doc, std::int64_t n, BoundsOrigin origin, BoundsScaling scaling,
                             Rect* out) {
    return BoundsOf(doc, ParagraphRange(doc, n), origin, scaling, out);
}

}  // namespace TextEngine
