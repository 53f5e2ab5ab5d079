// Keeping a document's text blocks between bounds: joining blocks marked for it into the next,
// splitting blocks longer than the engine's largest block, dropping empty blocks, and the default
// choice of a split point.

#include "engine/format/TECharClass.h"
#include "engine/text/detail/TETextBlocks.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/detail/TEBlockCharClasses.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/shape/TERect.h"
#include "engine/text/detail/TELineRecords.h"

#include <algorithm>
#include <optional>

namespace TextEngine {

namespace {

using detail::BlockCharClasses;

std::int64_t LargestBlock(const Document* doc) {
    const std::int64_t largest = doc->globals->largestBlock;
    return largest > 0 ? largest : kDefaultLargestBlock;
}

TextBlock BlockAt(Document* doc, std::int64_t index) {
    MemoryLock lock(doc->blocks);
    return lock.As<TextBlock>()[index];
}

void StoreBlock(Document* doc, std::int64_t index, const TextBlock& block) {
    MemoryLock lock(doc->blocks);
    lock.As<TextBlock>()[index] = block;
}

// Loads block index in place (the list is locked around the load so that the record stays put).
TextBlock LoadBlockAt(Document* doc, std::int64_t index) {
    MemoryLock lock(doc->blocks);
    TextBlock* block = &lock.As<TextBlock>()[index];
    doc->hooks.loadBlockProc(doc, block);
    block->stateFlags |= kBlockStateChanged;
    return *block;
}

// Units the block's text really holds of its length (a damaged record may claim more).
std::int64_t HeldUnits(const TextBlock& block) {
    if (!block.text) return 0;
    return std::clamp<std::int64_t>(block.Length(), 0, GetRecordCount(block.text));
}

// Drops block index unless it is the only one, which stays (at 0 when it is empty). Answers
// whether it was dropped.
bool DropBlock(Document* doc, std::int64_t index) {
    const std::int64_t count = GetRecordCount(doc->blocks);
    TextBlock block = BlockAt(doc, index);
    if (count <= 1) {
        if (block.Length() <= 0 && block.begin != 0) {
            block.begin = block.end = 0;
            StoreBlock(doc, index, block);
        }
        return false;
    }
    InvalidateBlockCache(doc, &block);
    DisposeMemoryIfAny(block.lines);
    DisposeMemoryIfAny(block.text);
    DisposeMemoryIfAny(block.extra);
    DeleteRecords(doc->blocks, index, 1);
    NoteLayoutChange(doc);
    if (index < count - 1) {
        MemoryLock lock(doc->blocks);
        lock.As<TextBlock>()[index].flags |= kBlockEditedFlags;
    }
    return true;
}

// Puts the characters of block index in front of the next block's, which takes its start.
// Answers false (and changes nothing) when the next block's text could not be loaded.
bool JoinIntoNext(Document* doc, std::int64_t index) {
    const TextBlock block = LoadBlockAt(doc, index);
    TextBlock next = LoadBlockAt(doc, index + 1);
    if (!next.text) return false;
    InvalidateBlockCache(doc, &next);
    const std::int64_t units = HeldUnits(block);
    if (units > 0) {
        MemoryLock from(block.text);
        auto* to = static_cast<char16_t*>(InsertRecords(next.text, 0, units));
        MoveBytes(from.Data(), to, units * static_cast<std::int64_t>(sizeof(char16_t)));
        UnlockMemory(next.text);
    }
    next.begin = block.begin;
    next.linesBefore = block.linesBefore;
    next.paragraphsBefore = block.paragraphsBefore;
    UnionExtent(&block.bounds, &next.bounds, &next.bounds);
    // Its line records no longer match its characters: they are rebuilt whole.
    next.flags = static_cast<std::uint16_t>((next.flags & ~(kBlockEditedFlags | kBlockLinesValid)) |
                                            kBlockEditedFlags);
    StoreBlock(doc, index + 1, next);
    NoteLayoutChange(doc);
    return true;
}

// Keeps the line records that start before the new end and ends the list there.
void CutLinesAt(TextBlock* block, std::int64_t at) {
    if (!block->lines) return;
    std::int64_t kept = 0;
    {
        MemoryLock lock(block->lines);
        const LineRecord* lines = lock.As<LineRecord>();
        const std::int64_t count = GetRecordCount(block->lines);
        while (kept < count && lines[kept].flags != kLineEndRecord && lines[kept].offset < at) ++kept;
    }
    kept = std::max<std::int64_t>(kept, 1);
    SetRecordCount(block->lines, kept + 1);
    MemoryLock lock(block->lines);
    LineRecord* lines = lock.As<LineRecord>();
    detail::ClearLaidOut(lines[kept - 1]);  // its line now ends elsewhere
    lines[kept] = LineRecord{};
    lines[kept].offset = static_cast<std::uint16_t>(std::clamp<std::int64_t>(at, 0, 0xFFFF));
    lines[kept].flags = kLineEndRecord;
}

}  // namespace

void SplitTextBlockAt(Document* doc, std::int64_t index, std::int64_t at) {
    TextBlock block = BlockAt(doc, index);
    const std::int64_t units = HeldUnits(block) - at;
    MemoryRef text =
        NewTaggedMemory(doc->globals->memory, sizeof(char16_t), units, kBlockTextGrowBy, doc->memoryTag);
    TextBlock tail;
    try {
        {
            MemoryLock from(block.text);
            MemoryLock to(text);
            MoveBytes(from.As<char16_t>() + at, to.Data(),
                      units * static_cast<std::int64_t>(sizeof(char16_t)));
        }
        InitTextBlock(doc, block.begin + at, text, &tail);
        tail.stateFlags |= kBlockStateChanged;
        tail.bounds = Rect{block.bounds.bottom, block.bounds.left, block.bounds.bottom, block.bounds.right};
        *static_cast<TextBlock*>(InsertRecords(doc->blocks, index + 1, 1)) = tail;
        NoteLayoutChange(doc);
        UnlockMemory(doc->blocks);
    } catch (...) {
        DisposeMemoryIfAny(tail.lines);
        DisposeMemory(text);
        throw;
    }
    InvalidateBlockCache(doc, &block);
    SetRecordCount(block.text, at);
    block.end = block.begin + at;
    CutLinesAt(&block, at);
    block.flags |= kBlockEditedFlags;
    StoreBlock(doc, index, block);
    NoteLayoutChange(doc);
}

namespace {

// Tries to split a long block index; answers whether it was split.
bool SplitLongBlock(Document* doc, std::int64_t index) {
    TextBlock block = LoadBlockAt(doc, index);
    std::int64_t at = 0;
    {
        MemoryLock lock(doc->blocks);
        at = doc->hooks.splitBlockProc(doc, &lock.As<TextBlock>()[index]);
    }
    // A split point from a replaced procedure is used only when it lies inside the held text.
    if (at <= 0 || at >= HeldUnits(block) || HeldUnits(block) != block.Length()) return false;
    MarkSelectionForRecompute(doc);
    SplitTextBlockAt(doc, index, at);
    return true;
}

enum class Step { kNext, kSame };

// One balancing step on block index; answers whether to look at the same index again (the list
// changed under it) or move on, and notes any change.
Step BalanceBlock(Document* doc, std::int64_t index, bool* changed) {
    const TextBlock block = BlockAt(doc, index);
    const bool last = index == GetRecordCount(doc->blocks) - 1;
    const bool empty = block.Length() <= 0;
    if ((block.flags & kBlockJoinNext) && (!last || empty)) {
        MarkSelectionForRecompute(doc);
        const bool joinable = empty || JoinIntoNext(doc, index);
        if (joinable && DropBlock(doc, index)) {
            *changed = true;
            return Step::kSame;
        }
        TextBlock kept = BlockAt(doc, index);
        kept.flags &= static_cast<std::uint16_t>(~kBlockJoinNext);
        StoreBlock(doc, index, kept);
        return Step::kNext;
    }
    if (block.Length() > LargestBlock(doc)) {
        if (!SplitLongBlock(doc, index)) return Step::kNext;
        // The first part may still be too long: look at it again (each split shortens it).
        *changed = true;
        return Step::kSame;
    }
    if (empty) {
        MarkSelectionForRecompute(doc);
        if (DropBlock(doc, index)) {
            *changed = true;
            return Step::kSame;
        }
    }
    return Step::kNext;
}

// The split point of one window [start, start + length) for class bit: after the first such
// character and the cluster-continuing characters after it; none when that runs to the window's
// end.
std::optional<std::int64_t> SplitInWindow(BlockCharClasses& classes, std::int64_t start, std::int64_t length,
                                          std::uint32_t bit) {
    const std::int64_t end = start + length;
    for (std::int64_t i = start; i < end; ++i) {
        if (!classes.ClassAt(i, bit)) continue;
        std::int64_t after = i + 1;
        while (after < end && classes.ClassAt(after, kCharIgnorable)) ++after;
        if (after >= end) return std::nullopt;
        return after;
    }
    return std::nullopt;
}

// After the paragraph break nearest the block's middle outside [n/4, 3n/4), whose split point
// lies before the block's end; none when the block holds no such break.
std::optional<std::int64_t> NearestParagraphSplit(BlockCharClasses& classes, std::int64_t n) {
    const auto splitAfter = [&](std::int64_t i) -> std::optional<std::int64_t> {
        std::int64_t after = i + 1;
        while (after < n && classes.ClassAt(after, kCharIgnorable)) ++after;
        if (after >= n) return std::nullopt;
        return after;
    };
    std::optional<std::int64_t> before;
    for (std::int64_t i = n / 4 - 1; i >= 0 && !before; --i)
        if (classes.ClassAt(i, kCharParagraphBreak)) before = splitAfter(i);
    std::optional<std::int64_t> after;
    for (std::int64_t i = n / 4 + n / 2; i < n && !after; ++i)
        if (classes.ClassAt(i, kCharParagraphBreak)) after = splitAfter(i);
    if (!before) return after;
    if (!after) return before;
    return n / 2 - *before <= *after - n / 2 ? before : after;
}

// The first block a balancing step may change (to be joined, too long or empty); the block
// count when there is none. Every block before it is left as it is, so the walk starts there:
// after an insertion, usually no block needs anything and only this one pass over the list is
// made.
std::int64_t FirstBlockToBalance(Document* doc) {
    const std::int64_t count = GetRecordCount(doc->blocks);
    const std::int64_t largest = LargestBlock(doc);
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t index = 0; index < count; ++index) {
        const TextBlock& block = blocks[index];
        if ((block.flags & kBlockJoinNext) || block.Length() > largest || block.Length() <= 0) return index;
    }
    return count;
}

}  // namespace

bool BalanceTextBlocks(Document* doc) {
    bool changed = false;
    bool stepChanged = false;
    std::int64_t index = FirstBlockToBalance(doc);
    while (index < GetRecordCount(doc->blocks)) {
        if (changed) {
            // The block right after a changed one may follow another end than it was placed after.
            MemoryLock lock(doc->blocks);
            lock.As<TextBlock>()[index].flags |= kBlockPaginate | (stepChanged ? kBlockAfterMove : 0);
            NoteLayoutChange(doc);
        }
        stepChanged = false;
        const Step step = BalanceBlock(doc, index, &stepChanged);
        changed = changed || stepChanged;
        if (step == Step::kNext) ++index;
    }
    if (changed) CompactMemory(doc->blocks);
    doc->unitsSinceBalance = 0;
    return changed;
}

std::int64_t FindSplitPoint(Document* doc, TextBlock* block) {
    if (!block->text) doc->hooks.loadBlockProc(doc, block);
    BlockCharClasses classes(doc, *block);
    const std::int64_t n = classes.Count();
    const std::int64_t middleStart = n / 4 + n / 8;
    const std::int64_t middleLength = n / 2 - n / 8;
    if (auto at = SplitInWindow(classes, middleStart, middleLength, kCharParagraphBreak)) return *at;
    if (auto at = SplitInWindow(classes, n / 4, n / 2, kCharParagraphBreak)) return *at;
    // A seam inside a paragraph ends a line there: any paragraph break is a better seam.
    if (auto at = NearestParagraphSplit(classes, n)) return *at;
    // The block lies inside one paragraph: the seam is found from the block's start alone, so
    // that a long paragraph is cut at the same places whichever insertion filled its blocks.
    const std::int64_t span = std::min(n, LargestBlock(doc));
    if (auto at = SplitInWindow(classes, span / 4 + span / 8, span / 2 - span / 8, kCharBreakOpportunity))
        return *at;
    std::int64_t at = span / 2;
    while (at < n && classes.ClassAt(at, kCharIgnorable)) ++at;
    return at < n ? at : 0;
}

}  // namespace TextEngine
