/*
 * Keeps a copy of one block's line records during a layout run, so that they can be used again for
 * a block with the same start if nothing in their key has changed. HandLinesOn stores the lines
 * behind the end they follow, together with the key; HandedLinesFor gives them back only when both
 * still match, and otherwise answers an empty vector. LayoutRunScope counts nested runs: storing
 * needs a depth above zero, and leaving the outermost scope drops the lines, the key and the
 * look-ahead memo.
 */
#include "engine/layout/detail/TEHandedLines.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/detail/TELayoutBlock.h"
#include "engine/memory/TEMemory.h"

#include <algorithm>
#include <cstring>

namespace TextEngine::detail {
namespace {

constexpr std::int16_t kHandedLinesGrowBy = 16;

std::uint64_t Mix(std::uint64_t digest, std::uint64_t value) {
    // One multiply-xorshift step per value: a digest to compare, not to keep secret.
    digest = (digest ^ value) * 0x9E3779B97F4A7C15ull;
    // Multiplying carries bits only upward; the shift brings high bits back down so that they
    // reach the low ones.
    return digest ^ (digest >> 29);
}

// What the lines of any block are built with besides its text and formats: the page rectangles,
// how pages follow one another, and the attributes the line builder reads.
std::uint64_t SettingsDigest(const Document* doc) {
    std::uint64_t digest = 0xCBF29CE484222325ull;
    digest = Mix(digest, static_cast<std::uint64_t>(doc->docInfo.flags));
    digest = Mix(digest, static_cast<std::uint64_t>(doc->docInfo.verticalGap));
    digest = Mix(digest, static_cast<std::uint64_t>(doc->docInfo.horizontalGap));
    digest = Mix(digest, static_cast<std::uint64_t>(doc->attributes));
    digest = Mix(digest, static_cast<std::uint64_t>(doc->layoutResolution));
    if (!doc->pageArea) return digest;
    const std::int64_t count = GetRecordCount(doc->pageArea);
    MemoryLock lock(doc->pageArea);
    const Rect* rects = lock.As<Rect>();
    for (std::int64_t i = 0; i < count; ++i) {
        digest = Mix(digest, static_cast<std::uint64_t>(rects[i].top));
        digest = Mix(digest, static_cast<std::uint64_t>(rects[i].left));
        digest = Mix(digest, static_cast<std::uint64_t>(rects[i].bottom));
        digest = Mix(digest, static_cast<std::uint64_t>(rects[i].right));
    }
    return digest;
}

HandedLinesKey KeyOf(const Document* doc, const TextBlock& block) {
    // Only a pending break's offset moves lines; none pending is -1 or 0 alike.
    const std::int64_t pending = std::max<std::int64_t>(doc->pendingBreak, 0);
    // The first four values are compared as they are; only the settings go through a digest.
    return {block.begin, block.Length(), pending, doc->changeCount.mark, SettingsDigest(doc)};
}

// The end the block's lines follow; a record no layout makes for the first displayed block.
LineRecord FollowedEnd(const TextBlock* blocks, std::int64_t index) {
    const LineRecord* before = EndBefore(blocks, index);
    if (before) return *before;
    LineRecord none{};
    none.flags = kLineEndRecord;
    return none;
}

}  // namespace

void HandLinesOn(Document* doc, const TextBlock* blocks, std::int64_t index) {
    const TextBlock& block = blocks[index];
    // Outside a run no scope would be there to drop the copy, so none is made.
    if (!block.lines || doc->layoutRunDepth <= 0) return;
    const std::int64_t count = GetRecordCount(block.lines);
    if (!doc->handedLines)
        doc->handedLines =
            NewTaggedMemory(doc->globals->memory, sizeof(LineRecord), 0, kHandedLinesGrowBy, doc->memoryTag);
    // One record more than the block has: slot 0 takes the end the lines follow, and the lines
    // start at 1.
    SetRecordCount(doc->handedLines, count + 1);
    MemoryLock to(doc->handedLines);
    MemoryLock from(block.lines);
    LineRecord* handed = to.As<LineRecord>();
    handed[0] = FollowedEnd(blocks, index);
    std::copy(from.As<LineRecord>(), from.As<LineRecord>() + count, handed + 1);
    doc->handedKey = KeyOf(doc, block);
}

std::vector<LineRecord> HandedLinesFor(Document* doc, const TextBlock* blocks, std::int64_t index) {
    // The start is compared first, so another block is turned away before KeyOf goes through the
    // page rectangles.
    if (!doc->handedLines || doc->handedKey.begin != blocks[index].begin) return {};
    const std::int64_t count = GetRecordCount(doc->handedLines);
    if (count < 2 || !(doc->handedKey == KeyOf(doc, blocks[index]))) return {};
    MemoryLock lock(doc->handedLines);
    const LineRecord* handed = lock.As<LineRecord>();
    // An equal key is not enough: lines are placed after the end before them, so a different end
    // means different places.
    if (!(handed[0] == FollowedEnd(blocks, index))) return {};
    std::vector<LineRecord> lines;
    // The end record is not handed back; callers get the lines alone.
    for (std::int64_t i = 1; i < count && handed[i].flags != kLineEndRecord; ++i) lines.push_back(handed[i]);
    return lines;
}

LayoutRunScope::LayoutRunScope(Document* doc) : mDoc(doc) {
    ++mDoc->layoutRunDepth;
}

LayoutRunScope::~LayoutRunScope() {
    // An inner scope only counts down: from depth 2 the first exit leaves 1 and keeps the lines.
    if (--mDoc->layoutRunDepth > 0) return;
    mDoc->handedLines = DisposeMemoryIfAny(mDoc->handedLines);
    mDoc->handedKey = HandedLinesKey{};
    mDoc->lookAheadMemo = LookAheadMemo{};
}

}  // namespace TextEngine::detail
