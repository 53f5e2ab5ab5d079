/*
 * Reads line records straight from the text engine's locked memory and copies them into plain
 * values that tests can compare. PageLinesOf and PlacedLinesOf lay the document out first, while
 * SettledLinesOf and BlockStartsOf read what stands, and MarkForLayout only changes block flags.
 * PagesOf and PageStartsOf work on lines already copied and need no engine.
 */
#include "tests/script/support/SCPageLines.h"

#include "Common/Text/KVPositionSpec.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace ScriptTesting {
namespace {

using namespace TextEngine;

void AddBlockLines(const TextBlock& block, std::vector<SCPageLine>& out) {
    MemoryLock linesLock(block.lines);
    MemoryLock textLock(block.text);
    const LineRecord* lines = linesLock.As<LineRecord>();
    const char16_t* chars = textLock.As<char16_t>();
    // The records end with one flagged kLineEndRecord, not with a count; both the outer walk and
    // the search for the next line rely on it.
    for (std::int64_t i = 0; lines[i].flags != kLineEndRecord; ++i) {
        // A line can span several records, and only its first segment opens an entry. A line
        // starting at the block's length has no characters and is left out here, though
        // AddPlacedLines keeps it.
        if (!(lines[i].flags & kLineFirstSegment) || lines[i].offset >= block.Length()) continue;
        std::int64_t next = i + 1;
        while (lines[next].flags != kLineEndRecord && !(lines[next].flags & kLineFirstSegment)) ++next;
        // A line ends where the next one starts, and the last ends with the block: starts at 0 and
        // 12 in a block of length 20 give the characters 0 to 11 and 12 to 19.
        const std::int64_t end = lines[next].flags != kLineEndRecord ? lines[next].offset : block.Length();
        SCPageLine line;
        // Record offsets count from the block's beginning, so adding block.begin gives a position
        // in the whole text.
        line.start = block.begin + lines[i].offset;
        line.page = lines[i].container;
        for (std::int64_t c = lines[i].offset; c < end; ++c) line.text += static_cast<char>(chars[c]);
        line.startsParagraph = (lines[i].flags & kLineFirstOfParagraph) != 0;
        out.push_back(line);
    }
}

void AddPlacedLines(const TextBlock& block, std::vector<SCPlacedLine>& out) {
    MemoryLock linesLock(block.lines);
    const LineRecord* lines = linesLock.As<LineRecord>();
    for (std::int64_t i = 0; lines[i].flags != kLineEndRecord; ++i) {
        if (lines[i].flags & kLineFirstSegment)
            out.push_back({block.begin + lines[i].offset, lines[i].container, lines[i].rect.top});
    }
}

}  // namespace

std::vector<SCPageLine> PageLinesOf(KVScript& script) {
    KVSPText& text = *script.GetText();
    std::vector<SCPageLine> lines;
    {
        // These locks end with the inner scope, before the script is asked for element types
        // below.
        MemoryLock docLock(text.GetEngineRef());
        Document* doc = docLock.As<Document>();
        LayoutText(doc);
        // Locked after the layout, so the pointer and the record count describe the blocks as laid
        // out.
        MemoryLock lock(doc->blocks);
        const TextBlock* blocks = lock.As<TextBlock>();
        for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b) AddBlockLines(blocks[b], lines);
    }
    // Starts before the first paragraph, so the first line that opens one gets index 0; lines
    // opening, continuing and opening again get 0, 0 and 1.
    int paragraph = -1;
    for (SCPageLine& line : lines) {
        if (line.startsParagraph) ++paragraph;
        line.paragraph = paragraph;
        line.type = script.GetElementTypeAt(KVPositionSpec(static_cast<int>(line.start)));
    }
    return lines;
}

std::vector<SCPlacedLine> PlacedLinesOf(KVSPText& text) {
    std::vector<SCPlacedLine> lines;
    MemoryLock docLock(text.GetEngineRef());
    Document* doc = docLock.As<Document>();
    LayoutText(doc);
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b) AddPlacedLines(blocks[b], lines);
    return lines;
}

std::vector<SCPlacedLine> SettledLinesOf(KVSPText& text) {
    // Any one of these flags is enough to count a block as not settled.
    constexpr std::uint16_t kMarked = kBlockNeedsLayout | kBlockPaginate | kBlockLinesFixed;
    std::vector<SCPlacedLine> lines;
    MemoryLock docLock(text.GetEngineRef());
    Document* doc = docLock.As<Document>();
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    // Stops at the first marked block, so later blocks are left out even if they carry no mark
    // themselves.
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks) && !(blocks[b].flags & kMarked); ++b)
        AddPlacedLines(blocks[b], lines);
    return lines;
}

std::vector<std::int64_t> BlockStartsOf(KVSPText& text) {
    std::vector<std::int64_t> starts;
    MemoryLock docLock(text.GetEngineRef());
    Document* doc = docLock.As<Document>();
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b) starts.push_back(blocks[b].begin);
    return starts;
}

void MarkForLayout(KVSPText& text) {
    MemoryLock docLock(text.GetEngineRef());
    Document* doc = docLock.As<Document>();
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    // Only the lines-valid and needs-layout bits change; the blocks' other flags stay as they
    // were.
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b)
        blocks[b].flags =
            static_cast<std::uint16_t>((blocks[b].flags & ~kBlockLinesValid) | kBlockNeedsLayout);
}

std::vector<std::vector<SCPageLine>> PagesOf(const std::vector<SCPageLine>& lines) {
    std::vector<std::vector<SCPageLine>> pages;
    // Pages are added up to the line's own, so a page without lines keeps its place as an empty
    // list: lines on pages 0 and 2 give three lists, the middle one empty.
    for (const SCPageLine& line : lines) {
        while (static_cast<std::int64_t>(pages.size()) <= line.page) pages.emplace_back();
        pages[static_cast<std::size_t>(line.page)].push_back(line);
    }
    return pages;
}

std::vector<std::int64_t> PageStartsOf(const std::vector<SCPageLine>& lines) {
    std::vector<std::int64_t> starts;
    // An empty page yields -1, which keeps the result's index equal to the page number.
    for (const std::vector<SCPageLine>& page : PagesOf(lines))
        starts.push_back(page.empty() ? -1 : page.front().start);
    return starts;
}

}  // namespace ScriptTesting
