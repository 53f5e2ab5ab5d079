// Moving every stored offset of a document after units were inserted or removed: later blocks
// and their cached positions, style and paragraph runs, anchored exclusions, selection points,
// range lists, hypertext links and the line records of the edited block.

#include "engine/text/detail/TETextBlocks.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/TELinks.h"
#include "engine/format/detail/TERunList.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TEPageBreakReport.h"
#include "engine/layout/TEPageTable.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/select/detail/TESelectionInUse.h"
#include "engine/text/detail/TELineRecords.h"

#include <algorithm>
#include <cstring>

namespace TextEngine {

namespace {

using detail::ClearLaidOut;
using detail::LineHolding;

// Where an offset after the edit point goes: by count, and for a deletion never before the edit
// point (an offset that lay in the removed units ends at their start).
std::int64_t Moved(std::int64_t value, std::int64_t offset, std::int64_t count) {
    const std::int64_t moved = value + count;
    return count < 0 ? std::max(moved, offset) : moved;
}

// Whether an offset moves: on insertion when at or after the edit point, on deletion when after.
bool Moves(std::int64_t value, std::int64_t offset, std::int64_t count) {
    return count > 0 ? value >= offset : value > offset;
}

// Position-cache entries of this document that belong to a block after the edited one move with
// it. Each entry is looked for once among the blocks' old starts, which are in text order.
void ShiftCachedBlocks(Document* doc, const TextBlock* later, std::int64_t laterCount, std::int64_t count) {
    for (BlockCacheEntry& entry : doc->globals->blockCaches) {
        if (entry.start < 0 || entry.tag != doc->memoryTag) continue;
        const TextBlock* found =
            std::partition_point(later, later + laterCount,
                                 [&entry](const TextBlock& block) { return block.begin < entry.start; });
        if (found == later + laterCount || found->begin != entry.start) continue;
        entry.start += count;
        entry.end += count;
    }
}

void ShiftBlocks(Document* doc, TextBlock* block, std::int64_t blockIndex, std::int64_t count) {
    // The text after the block moves; the block's own lines are placed again.
    NoteTextShift(doc, block->end, count);
    block->end += count;
    NoteBlockLinesChange(doc, *block);
    if (!doc->blocks) return;
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    const std::int64_t total = GetRecordCount(doc->blocks);
    if (blockIndex < 0 || blockIndex >= total) return;
    TextBlock* later = blocks + blockIndex + 1;
    const std::int64_t laterCount = total - blockIndex - 1;
    ShiftCachedBlocks(doc, later, laterCount, count);
    for (std::int64_t i = 0; i < laterCount; ++i) {
        later[i].begin += count;
        later[i].end += count;
    }
}

// Records whose first field is a 64-bit text offset, in offset order (the anchored exclusions).
void ShiftMarkedOffsets(MemoryRef marks, std::int64_t offset, std::int64_t count) {
    if (!marks || GetRecordSize(marks) < static_cast<std::int16_t>(sizeof(std::int64_t))) return;
    const std::int64_t size = GetRecordSize(marks);
    const std::int64_t total = GetRecordCount(marks);
    MemoryLock lock(marks);
    auto* bytes = static_cast<std::uint8_t*>(lock.Data());
    std::int64_t i = 0;
    std::int64_t value = 0;
    for (; i < total; ++i) {
        std::memcpy(&value, bytes + i * size, sizeof value);
        if (value >= offset) break;
    }
    for (; i < total; ++i) {
        std::memcpy(&value, bytes + i * size, sizeof value);
        value = Moved(value, offset, count);
        std::memcpy(bytes + i * size, &value, sizeof value);
    }
}

void ShiftSelectionPoints(Document* doc, std::int64_t offset, std::int64_t count) {
    const std::int64_t points = detail::SelectionPointsInUse(doc);
    if (points == 0) return;
    MemoryLock lock(doc->selection);
    SelectionPoint* list = lock.As<SelectionPoint>();
    for (std::int64_t i = 0; i < points; ++i) {
        list[i].flags |= kPointStale;
        if (Moves(list[i].offset, offset, count)) list[i].offset = Moved(list[i].offset, offset, count);
    }
    if (doc->selectionRangeCount <= 0) doc->selectionAnchor = list[0].offset;
}

void TellOffsetChanged(Document* doc, std::int64_t offset, std::int64_t count) {
    doc->hooks.offsetChangedProc(doc, offset, count);
}

std::uint16_t LineOffset(std::int64_t value, std::int64_t length) {
    return static_cast<std::uint16_t>(
        std::clamp<std::int64_t>(value, 0, std::min<std::int64_t>(length, 0xFFFF)));
}

// Paragraph formats whose lines depend on the whole paragraph: a deletion lays all of it out again.
constexpr std::uint16_t kParagraphWideLayout = 0x0403;

bool ParagraphNeedsWholeLayout(Document* doc, std::int64_t offset) {
    if (!doc->paragraphs || !doc->paragraphRuns) return false;
    const ParagraphRecord* paragraph = ParagraphAt(doc->self, offset);
    const bool whole = paragraph && (paragraph->paragraphFlags & kParagraphWideLayout);
    UnlockMemory(doc->paragraphs);
    return whole;
}

}  // namespace

void ShiftTextOffsets(Document* doc, TextBlock* block, std::int64_t blockIndex, std::int64_t offset,
                      std::int64_t count, RunShift styleRule, RunShift paragraphRule,
                      std::int64_t hookArgument) {
    // The offset-changed procedure takes (document, offset, count); the caller's value has no slot.
    (void)hookArgument;
    if (count == 0) return;
    ShiftBlocks(doc, block, blockIndex, count);
    ShiftRunOffsets(doc, RunKind::kStyle, offset, count, styleRule);
    ShiftRunOffsets(doc, RunKind::kParagraph, offset, count, paragraphRule);
    ShiftMarkedOffsets(doc->anchoredExclusions, offset, count);
    ShiftSelectionPoints(doc, offset, count);
    AdjustLinks(doc, LinkList::kSources, offset, count);
    AdjustLinks(doc, LinkList::kTargets, offset, count);
    doc->caretCache = 0;
    TellOffsetChanged(doc, offset, count);
}

void ShiftRunOffsets(Document* doc, RunKind kind, std::int64_t offset, std::int64_t count, RunShift rule) {
    if (!RunsOf(doc, kind) || count == 0) return;
    RunList list(doc, kind);
    const std::int64_t sentinel = list.Count() - 1;
    if (sentinel < 0) return;
    // Runs are kept in offset order: the first run to move is found by halving, not by walking
    // every run before the edit (a keystroke in a long script would walk thousands).
    const auto stays = [offset, rule](std::int64_t start) {
        return rule == RunShift::kAtOrAfter ? start < offset : start <= offset;
    };
    std::int64_t first = 0;
    for (std::int64_t after = sentinel; first < after;) {
        const std::int64_t middle = first + (after - first) / 2;
        if (stays(list.Start(middle))) {
            first = middle + 1;
        } else {
            after = middle;
        }
    }
    // The run at 0 and an empty run stay where they are, so that the edit takes their format.
    if (first < sentinel && (list.Start(first) == 0 || list.Start(first) == list.Start(first + 1))) ++first;
    // A deletion leaves no run before its start (those inside it end there), and none goes below 0.
    list.MoveStarts(first, count, count < 0 ? std::max<std::int64_t>(offset, 0) : 0);
}

void ShiftRangeList(MemoryRef ranges, std::int64_t offset, std::int64_t count) {
    if (!ranges || count == 0 || GetRecordSize(ranges) != static_cast<std::int16_t>(sizeof(OffsetRange)))
        return;
    const std::int64_t total = GetRecordCount(ranges);
    MemoryLock lock(ranges);
    OffsetRange* list = lock.As<OffsetRange>();
    for (std::int64_t i = 0; i < total; ++i) {
        if (count < 0) {
            if (list[i].start > offset) list[i].start = Moved(list[i].start, offset, count);
            if (list[i].end > offset) list[i].end = Moved(list[i].end, offset, count);
        } else if (list[i].end >= offset) {
            list[i].end += count;
        }
    }
}

void ShiftLineOffsets(Document* doc, TextBlock* block, std::int64_t offsetInBlock, std::int64_t count) {
    const std::int64_t length = block->Length();
    if (length <= 0 || !block->lines || count == 0) return;
    if ((block->flags & kBlockShiftableMask) != kBlockLinesValid) return;
    MemoryLock lock(block->lines);
    LineRecord* lines = lock.As<LineRecord>();
    const std::int64_t total = GetRecordCount(block->lines);
    const std::int64_t endIndex = EndRecordIndex(lines, total);
    if (endIndex == total || endIndex == 0) {
        // Without an end record (or any line) the records cannot be trusted: rebuild them whole.
        block->flags &= static_cast<std::uint16_t>(~kBlockLinesValid);
        block->flags |= kBlockEditedFlags;
        NoteBlockLinesChange(doc, *block);
        return;
    }
    const std::int64_t at = offsetInBlock;
    for (std::int64_t i = 0; i < endIndex; ++i) {
        LineRecord& line = lines[i];
        if (!(line.flags & kLineFirstOfParagraph) && line.offset != 0 && line.offset == at) {
            ClearLaidOut(line);
            if (i > 0) ClearLaidOut(lines[i - 1]);
        }
        if (line.offset > at) {
            const std::int64_t moved = line.offset + count;
            // A line that started in the removed units now starts at the deletion point.
            if (moved < at) ClearLaidOut(line);
            line.offset = LineOffset(Moved(line.offset, at, count), length);
        }
        if (count < 0 && i > 0 && line.offset <= lines[i - 1].offset) {
            line.offset = lines[i - 1].offset;
            ClearLaidOut(line);
        }
    }
    lines[endIndex].offset = LineOffset(lines[endIndex].offset + count, length);
    if (count < 0 && ParagraphNeedsWholeLayout(doc, block->begin + at)) {
        for (std::int64_t i = LineHolding(lines, endIndex, at); i >= 0; --i) {
            ClearLaidOut(lines[i]);
            if (lines[i].flags & kLineFirstOfParagraph) break;
        }
    }
}

}  // namespace TextEngine
