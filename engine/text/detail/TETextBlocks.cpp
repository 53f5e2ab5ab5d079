#include "engine/text/detail/TETextBlocks.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TECharClass.h"
#include "engine/layout/TEPageBreakReport.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/detail/TEBlockCharClasses.h"
#include "engine/layout/detail/TEBlockLayout.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TESelectionInUse.h"
#include "engine/text/TETextQueries.h"
#include "engine/text/detail/TELineRecords.h"
#include "engine/text/detail/TEStoredBlockText.h"

#include <algorithm>

namespace TextEngine {

namespace {

using detail::ClearLaidOut;
using detail::LineHolding;

MemoryGlobals* MemoryOf(const Document* doc) {
    return doc->globals->memory;
}

// The end record's offset is the block's length, held to what a line offset can say.
std::uint16_t LineOffsetFor(std::int64_t length) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(length, 0, 0xFFFF));
}

MemoryRef NewBlockLines(Document* doc, std::int64_t length) {
    MemoryRef lines = NewTaggedClearedMemory(MemoryOf(doc), sizeof(LineRecord), kNewBlockLineRecords,
                                             kBlockLinesGrowBy, doc->memoryTag);
    {
        MemoryLock lock(lines);
        LineRecord* records = lock.As<LineRecord>();
        records[0].flags = kLineNewBlockFlags;
        records[1].flags = kLineEndRecord;
        records[1].offset = LineOffsetFor(length);
    }
    SetPurgePriority(lines, kBlockLinesPurgePriority, false);
    return lines;
}

MemoryRef NewBlockText(Document* doc, std::int64_t units) {
    MemoryRef text =
        NewTaggedClearedMemory(MemoryOf(doc), sizeof(char16_t), units, kBlockTextGrowBy, doc->memoryTag);
    SetPurgePriority(text, kBlockTextPurgePriority, false);
    return text;
}

// The block list is never empty; a damaged, empty list gets one empty block back so that callers
// always find a block.
void EnsureOneBlock(Document* doc) {
    if (GetRecordCount(doc->blocks) > 0) return;
    TextBlock block;
    InitTextBlock(doc, 0, nullptr, &block);
    auto* slot = static_cast<TextBlock*>(AppendRecords(doc->blocks, 1, ClearMode::kClear));
    *slot = block;
    UnlockMemory(doc->blocks);
    NoteLayoutChange(doc);
}

std::int64_t FindEndRecord(const LineRecord* lines, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
        if (lines[i].flags == kLineEndRecord) return i;
    return -1;
}

// Clears the laid-out mark from index on through the last segment of that line (0x8000); answers
// the last record cleared.
std::int64_t ClearThroughLineEnd(LineRecord* lines, std::int64_t index, std::int64_t endIndex) {
    for (; index < endIndex; ++index) {
        ClearLaidOut(lines[index]);
        if (lines[index].flags & kLineLastSegment) return index;
    }
    return endIndex - 1;
}

}  // namespace

std::int64_t BlockIndexFor(const TextBlock* blocks, std::int64_t count, std::int64_t offset) {
    std::int64_t low = 0;
    std::int64_t high = count - 1;
    while (low < high) {
        const std::int64_t mid = low + (high - low) / 2;
        if (blocks[mid].end > offset)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

std::int64_t BlockIndexNear(const TextBlock* blocks, std::int64_t count, std::int64_t offset,
                            std::int64_t hint) {
    // Block i is the answer when it is the first whose end passes offset; the last one answers
    // every offset past them all.
    const auto answers = [&](std::int64_t i) {
        if (i < 0 || i >= count) return false;
        if (i > 0 && blocks[i - 1].end > offset) return false;
        return blocks[i].end > offset || i == count - 1;
    };
    if (answers(hint)) return hint;
    if (answers(hint + 1)) return hint + 1;
    return BlockIndexFor(blocks, count, offset);
}

void InitTextBlock(Document* doc, std::int64_t offset, MemoryRef text, TextBlock* block, BlockText noText) {
    *block = TextBlock{};
    block->begin = offset;
    block->end = offset;
    block->encodingClass = 1;
    if (text) block->end += GetRecordCount(text);
    MemoryRef lines = NewBlockLines(doc, block->Length());
    if (!text && noText == BlockText::kMake) {
        try {
            text = NewBlockText(doc, 0);
        } catch (...) {
            DisposeMemory(lines);
            throw;
        }
    } else if (text) {
        SetPurgePriority(text, kBlockTextPurgePriority, false);
    }
    block->text = text;
    block->lines = lines;
    block->flags = kBlockEditedFlags;
}

TextBlockLock FindTextBlock(Document* doc, std::int64_t offset, BlockLayout layout, BlockLoad load,
                            std::int64_t hint) {
    EnsureOneBlock(doc);
    auto* blocks = Lock<TextBlock>(doc->blocks);
    const std::int64_t count = GetRecordCount(doc->blocks);
    const std::int64_t index =
        hint >= 0 ? BlockIndexNear(blocks, count, offset, hint) : BlockIndexFor(blocks, count, offset);
    TextBlockLock found(doc->blocks, &blocks[index], index);
    if (load == BlockLoad::kLoad) doc->hooks.loadBlockProc(doc, found.Get());
    if (layout == BlockLayout::kLayOut) LayOutBlockIfNeeded(doc, found.Get());
    return found;
}

std::int64_t CountTextBlocks(MemoryRef document) {
    MemoryLock lock(document);
    return GetRecordCount(lock.As<Document>()->blocks);
}

std::int64_t GetTextBlock(MemoryRef document, std::int64_t offset, TextBlock* out, BlockPrepare prepare) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t clamped =
        std::clamp<std::int64_t>(offset, 0, std::max<std::int64_t>(doc->textLength, 0));
    const bool ready = prepare == BlockPrepare::kLoadAndLayOut;
    const TextBlockLock found = FindTextBlock(doc, clamped, ready ? BlockLayout::kLayOut : BlockLayout::kAsIs,
                                              ready ? BlockLoad::kLoad : BlockLoad::kAsIs);
    if (out) *out = *found;
    return found.Index();
}

char16_t* TextPointerAt(Document* doc, std::int64_t offset, MemoryRef* outText, std::int64_t* outRemaining,
                        std::int64_t* hint) {
    if (offset < 0 || offset >= doc->textLength) return nullptr;
    TextBlockLock found = FindTextBlock(doc, offset, BlockLayout::kAsIs, BlockLoad::kLoad,
                                        hint ? std::max<std::int64_t>(*hint, 0) : -1);
    if (hint) *hint = found.Index();
    // Only the block's bounds and text are read: the block record is large.
    const std::int64_t index = offset - found->begin;
    const std::int64_t length = found->Length();
    const MemoryRef text = found->text;
    found.Unlock();
    const std::int64_t held = text ? std::min(GetRecordCount(text), length) : 0;
    if (index < 0 || index >= held) return nullptr;  // the stored block does not cover the offset
    auto* chars = Lock<char16_t>(text);
    if (outText) *outText = text;
    if (outRemaining) *outRemaining = held - index;
    return chars + index;
}

char16_t* TextPointerAt(MemoryRef document, std::int64_t offset, MemoryRef* outText,
                        std::int64_t* outRemaining) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    return TextPointerAt(doc, std::clamp<std::int64_t>(offset, 0, std::max<std::int64_t>(doc->textLength, 0)),
                         outText, outRemaining);
}

void* GetTextSource(Document* doc) {
    return doc->sourceRefCon;
}

std::uint64_t EncodingClass(std::int64_t charTypeCode) {
    const std::int64_t bits = (charTypeCode >> 8) & 0xFFFFF;
    if (bits == 0x01000) return 3;
    if (bits == 0x00001) return 2;
    return 1;
}

void LoadBlockText(Document* doc, TextBlock* block) {
    if (block->text) return;
    if (doc->fileProc && doc->sourceRefCon)
        block->text = detail::ReadStoredBlockText(doc, *block);
    else
        block->text = NewBlockText(doc, std::max<std::int64_t>(block->Length(), 0));
}

void MarkSelectionForRecompute(Document* doc) {
    const std::int64_t points = detail::SelectionPointsInUse(doc);
    if (points == 0) return;
    MemoryLock lock(doc->selection);
    SelectionPoint* list = lock.As<SelectionPoint>();
    for (std::int64_t i = 0; i < points; ++i) list[i].flags |= kPointStale;
}

namespace {

// Whether a line starting at the offset (from the block's begin) starts inside a word: the units
// on both sides of it are graphic.
bool StartsInsideWord(const TextBlock& block, std::int64_t offset) {
    if (offset <= 0 || !block.text || offset >= std::min(block.Length(), GetRecordCount(block.text)))
        return false;
    MemoryLock lock(block.text);
    const char16_t* chars = lock.As<char16_t>();
    return IsGraphicUnit(chars[offset - 1]) && IsGraphicUnit(chars[offset]);
}

}  // namespace

std::int64_t InvalidateEditedLines(Document* doc, TextBlock* block, std::int64_t offset, std::int64_t delta) {
    if ((block->flags & kBlockShiftableMask) != kBlockLinesValid || !block->lines) return block->begin;
    block->flags |= kBlockEditedFlags;
    NoteBlockLinesChange(doc, *block);
    MemoryLock lock(block->lines);
    LineRecord* lines = lock.As<LineRecord>();
    const std::int64_t endIndex = FindEndRecord(lines, GetRecordCount(block->lines));
    if (endIndex <= 0) {
        // No usable line list: the next layout rebuilds it whole.
        block->flags &= static_cast<std::uint16_t>(~kBlockLinesValid);
        return block->begin;
    }
    const std::int64_t length = std::max<std::int64_t>(block->Length(), 0);
    const std::int64_t from =
        std::clamp<std::int64_t>((delta < 0 ? offset + delta : offset) - block->begin, 0, length);
    const std::int64_t to =
        std::clamp<std::int64_t>((delta < 0 ? offset : offset + delta) - block->begin, 0, length);

    std::int64_t first = LineHolding(lines, endIndex, from);
    while (first > 0 && !(lines[first].flags & kLineFirstSegment)) --first;
    // A word the edit shortened or split may now fit on the line before, when that line wrapped;
    // and when the word began on a line before (one that ended inside it, as a line cut short at
    // a page start does), the line before that one broke where it did because of the whole word.
    // A line cut short at a page start may end where no break is (before a full stop after a
    // space, say) without ending inside a word: a line that starts a page inside its paragraph
    // counts as one that may have been cut short.
    while (first > 0 && !(lines[first - 1].flags & kLineEndsWithAnyBreak)) {
        const bool cutShort = lines[first].container != lines[first - 1].container ||
                              StartsInsideWord(*block, lines[first].offset);
        --first;
        while (first > 0 && !(lines[first].flags & kLineFirstSegment)) --first;
        if (!cutShort) break;
    }

    // The records up to the one holding the edit's end (a record starting exactly at the end
    // holds only what follows it).
    std::int64_t last = first;
    while (last + 1 < endIndex && lines[last + 1].offset < to) ++last;
    for (std::int64_t i = first; i <= last; ++i) ClearLaidOut(lines[i]);
    const std::int64_t next = last + 1;
    const bool deletionEndsAtLineStart = delta < 0 && next < endIndex && lines[next].offset == to &&
                                         (lines[next].flags & kLineEndsWithAnyBreak);
    const std::int64_t cleared = ClearThroughLineEnd(lines, deletionEndsAtLineStart ? next : last, endIndex);

    // The edit's first line was just cleared, so the search stops there at the latest.
    std::int64_t unmarked = 0;
    while (lines[unmarked].flags & kLineLaidOut) ++unmarked;
    if (unmarked == 0 && cleared == endIndex - 1)
        block->flags &= static_cast<std::uint16_t>(~kBlockLinesValid);
    return block->begin + std::min<std::int64_t>(lines[unmarked].offset, length);
}

void InvalidateLinesOver(TextBlock* block, std::int64_t from, std::int64_t to) {
    if ((block->flags & kBlockShiftableMask) != kBlockLinesValid || !block->lines) return;
    MemoryLock lock(block->lines);
    LineRecord* lines = lock.As<LineRecord>();
    const std::int64_t endIndex = FindEndRecord(lines, GetRecordCount(block->lines));
    if (endIndex <= 0) return;
    for (std::int64_t i = LineHolding(lines, endIndex, from); i < endIndex && lines[i].offset < to; ++i)
        ClearLaidOut(lines[i]);
}

bool CheckTrailingBreak(Document* doc) {
    doc->endsWithBreak = 0;
    if (doc->textLength <= 0) return false;
    const std::int64_t lastUnit = doc->textLength - 1;
    const TextBlock block = *FindTextBlock(doc, lastUnit, BlockLayout::kAsIs, BlockLoad::kLoad);
    detail::BlockCharClasses classes(doc, block);
    doc->endsWithBreak = classes.ClassAt(lastUnit - block.begin, kCharParagraphBreak) != 0 ? 1 : 0;
    return doc->endsWithBreak != 0;
}

}  // namespace TextEngine
