// The default page-break procedure: keeps flagged paragraphs together and controls widows and
// orphans by making a paragraph's start the document's pending break, after which the line
// computation lays the text out again from there; for a text that does not repeat pages it
// counts the characters that overflow the page area.

#include "engine/document/detail/TEDefaultProcs.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEPageTable.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::uint16_t kKeepWithNext = 0x0001;
constexpr std::int64_t kOverflowFlag2 = 0x2000;
constexpr std::int64_t kNoPendingBreak = -1;

// One displayed line: where it starts, its page and whether it starts a paragraph.
struct PageLine {
    std::int64_t offset = 0;
    std::int64_t page = 0;
    bool startsParagraph = false;
    bool inBlock = false;        // in the block being checked (earlier blocks only complete paragraphs)
    std::int64_t paragraph = 0;  // start offset of its paragraph
};

std::int64_t RectanglesPerPage(const Document* doc) {
    const std::int64_t count = doc->pageArea ? GetRecordCount(doc->pageArea) : 0;
    return std::max<std::int64_t>(count - 1, 1);
}

// Appends the block's displayed lines to out, at most limit of them.
void CollectLines(const TextBlock* block, std::int64_t perPage, bool inBlock, std::vector<PageLine>& out,
                  std::size_t limit = SIZE_MAX) {
    if (!block->lines) return;
    const std::int64_t count = GetRecordCount(block->lines);
    MemoryLock lock(block->lines);
    const LineRecord* records = lock.As<LineRecord>();
    const std::size_t stop = limit == SIZE_MAX ? SIZE_MAX : out.size() + limit;
    for (std::int64_t i = 0; i < count && records[i].flags != kLineEndRecord && out.size() < stop; ++i) {
        const LineRecord& record = records[i];
        if (!(record.flags & kLineFirstSegment) || (record.flags & kLineHidden)) continue;
        PageLine line;
        line.offset = block->begin + record.offset;
        line.page = std::max<std::int64_t>(record.container, 0) / perPage;
        line.startsParagraph = (record.flags & kLineFirstOfParagraph) != 0;
        line.inBlock = inBlock;
        out.push_back(line);
    }
}

// Whether the block has no displayed line or its first one starts a paragraph.
bool BlockStartsParagraph(const TextBlock* block, std::int64_t perPage) {
    std::vector<PageLine> first;
    CollectLines(block, perPage, false, first, 1);
    return first.empty() || first.front().startsParagraph;
}

// The lines of the block, preceded by those of earlier blocks back to the start of the
// paragraph the block begins in, each knowing its paragraph.
std::vector<PageLine> LinesFrom(Document* doc, TextBlock* blocks, std::int64_t blockCount,
                                std::int64_t index) {
    const std::int64_t perPage = RectanglesPerPage(doc);
    std::int64_t first = index;
    while (first > 0 && !BlockStartsParagraph(&blocks[first], perPage)) --first;
    const std::int64_t last = std::min(index, blockCount - 1);
    std::size_t records = 0;
    for (std::int64_t b = first; b <= last; ++b)
        records += blocks[b].lines ? static_cast<std::size_t>(GetRecordCount(blocks[b].lines)) : 0;
    std::vector<PageLine> lines;
    lines.reserve(records);  // one allocation, however many lines the blocks hold
    for (std::int64_t b = first; b <= last; ++b) CollectLines(&blocks[b], perPage, b == index, lines);
    std::int64_t paragraph = lines.empty() ? 0 : lines.front().offset;
    for (PageLine& line : lines) {
        if (line.startsParagraph) paragraph = line.offset;
        line.paragraph = paragraph;
    }
    return lines;
}

// Moving a paragraph to the next page helps only when it does not already start a page and
// does not start the text; otherwise every layout would move it again.
bool CanMove(const std::vector<PageLine>& lines, std::int64_t paragraphStart) {
    if (paragraphStart <= 0) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].offset != paragraphStart) continue;
        return i > 0 && lines[i - 1].page == lines[i].page;
    }
    return false;
}

bool KeepsWithNext(RunWalker& walker, std::int64_t offset) {
    MoveRunWalker(&walker, offset);
    return walker.paragraph && (walker.paragraph->paragraphFlags & kKeepWithNext);
}

// Whether any paragraph record of the document keeps with the next one: without such a record
// no run of paragraphs is kept together.
bool AnyKeepsWithNext(const Document* doc) {
    if (!doc->paragraphs) return false;
    const std::int64_t count = GetRecordCount(doc->paragraphs);
    MemoryLock lock(doc->paragraphs);
    const ParagraphRecord* records = lock.As<ParagraphRecord>();
    return std::any_of(records, records + count, [](const ParagraphRecord& paragraph) {
        return paragraph.paragraphFlags & kKeepWithNext;
    });
}

// A run of consecutive paragraphs flagged to keep together, whose lines lie on more than one
// page: the first one's start.
std::int64_t KeepTogetherBreak(Document* doc, const std::vector<PageLine>& lines) {
    RunWalker walker;
    // Opened where the lines start: stepping there from the text's start would walk every run
    // before them, for every block.
    OpenRunWalker(doc->self, lines.empty() ? 0 : lines.front().offset, &walker, WalkerParagraphs::kWith);
    std::int64_t found = kNoPendingBreak;
    std::size_t i = 0;
    while (i < lines.size() && found == kNoPendingBreak) {
        if (!lines[i].startsParagraph || !KeepsWithNext(walker, lines[i].offset)) {
            ++i;
            continue;
        }
        const std::size_t runFirst = i;
        std::size_t runEnd = i + 1;
        while (runEnd < lines.size() &&
               !(lines[runEnd].startsParagraph && !KeepsWithNext(walker, lines[runEnd].offset)))
            ++runEnd;
        const bool inBlock = std::any_of(lines.begin() + runFirst, lines.begin() + runEnd,
                                         [](const PageLine& line) { return line.inBlock; });
        const bool crossesPage = lines[runEnd - 1].page != lines[runFirst].page;
        if (inBlock && crossesPage && CanMove(lines, lines[runFirst].offset)) found = lines[runFirst].offset;
        i = runEnd;
    }
    CloseRunWalker(&walker);
    return found;
}

// Lines of the paragraph with the given start that lie on the given page.
std::int64_t LinesOnPage(const std::vector<PageLine>& lines, std::int64_t paragraph, std::int64_t page) {
    return std::count_if(lines.begin(), lines.end(), [&](const PageLine& line) {
        return line.paragraph == paragraph && line.page == page;
    });
}

std::int64_t LinesAfterPage(const std::vector<PageLine>& lines, std::int64_t paragraph, std::int64_t page) {
    return std::count_if(lines.begin(), lines.end(), [&](const PageLine& line) {
        return line.paragraph == paragraph && line.page > page;
    });
}

bool ControlsWidowsOrOrphans(const Document* doc) {
    return doc->docInfo.widowLines > 0 || doc->docInfo.orphanLines > 0;
}

// At each page end inside the block, the paragraph that crosses it: too few of its lines after
// the end (widows) or before it (orphans) move the paragraph to the next page whole.
std::int64_t WidowOrphanBreak(const Document* doc, const std::vector<PageLine>& lines) {
    const std::int64_t widows = doc->docInfo.widowLines;
    const std::int64_t orphans = doc->docInfo.orphanLines;
    if (!ControlsWidowsOrOrphans(doc)) return kNoPendingBreak;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const PageLine& before = lines[i - 1];
        const PageLine& after = lines[i];
        if (!after.inBlock || before.page == after.page) continue;
        if (after.startsParagraph || before.paragraph != after.paragraph) continue;  // no paragraph crosses
        const std::int64_t paragraph = before.paragraph;
        const bool widowed = widows > 0 && LinesAfterPage(lines, paragraph, before.page) < widows;
        const bool orphaned = orphans > 0 && LinesOnPage(lines, paragraph, before.page) < orphans;
        if ((widowed || orphaned) && CanMove(lines, paragraph)) return paragraph;
    }
    return kNoPendingBreak;
}

// The blocks from the one holding offset to index lay out again in full.
void MarkForLayout(TextBlock* blocks, std::int64_t index, std::int64_t offset) {
    for (std::int64_t b = index; b >= 0; --b) {
        blocks[b].flags = static_cast<std::uint16_t>((blocks[b].flags & ~kBlockLinesValid) | kBlockEdited |
                                                     kBlockNeedsLayout);
        if (blocks[b].begin <= offset) break;
    }
}

// 0 when every line fits the page area, -1 when only the end of the text does not, else the
// characters from the first line below the page area's bottom to the end of the text.
std::int64_t OverflowCount(Document* doc, const TextBlock* blocks, std::int64_t blockCount) {
    if (!doc->pageArea || GetRecordCount(doc->pageArea) < 1) return 0;
    Rect bounds;
    GetRecord(doc->pageArea, 0, &bounds);
    for (std::int64_t b = 0; b < blockCount; ++b) {
        const TextBlock& block = blocks[b];
        if (!block.lines || (block.flags & kBlockHidden)) continue;
        const std::int64_t count = GetRecordCount(block.lines);
        MemoryLock lock(block.lines);
        const LineRecord* records = lock.As<LineRecord>();
        for (std::int64_t i = 0; i < count && records[i].flags != kLineEndRecord; ++i) {
            if (records[i].rect.bottom <= bounds.bottom) continue;
            const std::int64_t offset = block.begin + records[i].offset;
            return offset >= doc->textLength ? -1 : doc->textLength - offset;
        }
    }
    return 0;
}

std::int64_t BlockIndexOf(const TextBlock* blocks, std::int64_t count, const TextBlock* block) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (&blocks[i] == block || blocks[i].begin == block->begin) return i;
    }
    return -1;
}

}  // namespace

std::int64_t DefaultPageBreak(Document* doc, TextBlock* block, void*, std::int64_t firstChanged,
                              std::int64_t lastChanged, std::int64_t mode) {
    // Keeping paragraphs together reads the lines of the blocks around this one, which a move by
    // whole pages does not vouch for: the block is placed and paginated again.
    if (mode == kPageBreakModeShifted) return kPageBreakShiftRefused;
    if (!block || !doc->blocks) return 0;
    const std::int64_t blockCount = GetRecordCount(doc->blocks);
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    if (!(doc->docInfo.flags & kPagesRepeatDown)) {
        if ((doc->docInfo.flags & kBreakAtBreakChars) && (doc->attributes2 & kOverflowFlag2))
            doc->overflowCount = OverflowCount(doc, blocks, blockCount);
        return 0;
    }
    if (lastChanged <= firstChanged || doc->pendingBreak > 0 || (block->flags & kBlockHidden)) return 0;
    const std::int64_t index = BlockIndexOf(blocks, blockCount, block);
    if (index < 0) return 0;
    // Without either rule (the usual screenplay) no line need be looked at.
    const bool keepsTogether = AnyKeepsWithNext(doc);
    if (!keepsTogether && !ControlsWidowsOrOrphans(doc)) return 0;
    const std::vector<PageLine> lines = LinesFrom(doc, blocks, blockCount, index);
    std::int64_t pending = keepsTogether ? KeepTogetherBreak(doc, lines) : kNoPendingBreak;
    if (pending == kNoPendingBreak) pending = WidowOrphanBreak(doc, lines);
    if (pending == kNoPendingBreak) return 0;
    doc->pendingBreak = pending;
    MarkForLayout(blocks, index, pending);
    NoteLayoutChange(doc);
    return 1;
}

}  // namespace TextEngine
