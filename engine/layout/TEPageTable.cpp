#include "engine/layout/TEPageTable.h"

#include <algorithm>

#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEPageBreakReport.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

namespace TextEngine {

namespace {

// Stamps are taken from one counter for every document, so that a document copied with its
// stamp never matches a table built over another one.
std::uint64_t gLastLayoutStamp = 0;

// Passes over a table rebuilt because its own layout moved the stamp; layouts settle in one.
constexpr int kMaxRebuilds = 3;

// The block's line records before its end record.
struct BlockLines {
    const LineRecord* records = nullptr;
    std::int64_t count = 0;
};

BlockLines LinesOf(const TextBlock& block, const MemoryLock& lock) {
    BlockLines lines{lock.As<LineRecord>(), 0};
    if (!lines.records) return lines;
    const std::int64_t total = GetRecordCount(block.lines);
    lines.count = EndRecordIndex(lines.records, total);
    return lines;
}

// The page the block's last line lies on; -1 for a block without lines.
std::int64_t PageOfBlockEnd(const TextBlock& block) {
    if (!block.lines) return -1;
    const MemoryLock lock(block.lines);
    const BlockLines lines = LinesOf(block, lock);
    return lines.count > 0 ? lines.records[lines.count - 1].container : -1;
}

// The offset in the block of its first line on the page, or of its last line when none is.
std::int64_t LineOffsetOnPage(const TextBlock& block, std::int64_t page) {
    if (!block.lines) return 0;
    const MemoryLock lock(block.lines);
    const BlockLines lines = LinesOf(block, lock);
    if (lines.count == 0) return 0;
    std::int64_t k = 0;
    while (k + 1 < lines.count && lines.records[k].container != page) ++k;
    return lines.records[k].offset;
}

std::int64_t BlockCount(const Document* doc) {
    return doc->blocks ? GetRecordCount(doc->blocks) : 0;
}

}  // namespace

void NoteLayoutChange(Document* doc) {
    if (!doc) return;
    NoteLayoutMarks(doc);
    detail::ForgetPageBreakReport(doc);
}

void NoteLayoutMarks(Document* doc) {
    if (doc) doc->layoutStamp = ++gLastLayoutStamp;
}

std::uint64_t GetLayoutStamp(MemoryRef document) {
    MemoryLock lock(document);
    return lock.As<Document>()->layoutStamp;
}

LayoutKey LayoutKeyOf(const Document* doc) {
    return {doc->blocks, doc->layoutStamp, doc->textLength};
}

LayoutKey LayoutKeyOf(MemoryRef document) {
    const MemoryLock lock(document);
    return LayoutKeyOf(lock.As<Document>());
}

void PageTable::Invalidate() {
    mKey = {};
    mNextBlock = 0;
    mLastEndPage = -1;
    mPageStart.clear();
}

OffsetRange PageTable::PageRange(Document* doc, std::int64_t page) {
    detail::FinishWaitingPageBreaks(doc);
    if (BlockCount(doc) == 0) return {0, 0};
    if (!(LayoutKeyOf(doc) == mKey)) {
        Invalidate();
        mKey = LayoutKeyOf(doc);
    }
    for (int pass = 0; !ExtendTo(doc, page + 1) && pass < kMaxRebuilds; ++pass) {
        Invalidate();
        mKey = LayoutKeyOf(doc);
    }
    const auto pages = static_cast<std::int64_t>(mPageStart.size());
    if (page >= pages) return PastLastPage(doc, page);
    return {mPageStart[page], page + 1 < pages ? mPageStart[page + 1] : doc->textLength};
}

bool PageTable::ExtendTo(Document* doc, std::int64_t page) {
    const std::int64_t count = BlockCount(doc);
    const std::int64_t from = mNextBlock;
    std::int64_t to = from;
    {
        // Laid out first and read afterwards: a layout may place blocks before the one it is
        // asked for again, and the table reads none of them until the layout stands.
        const MemoryLock lock(doc->blocks);
        auto* blocks = lock.As<TextBlock>();
        std::int64_t endPage = mLastEndPage;
        while (to < count && endPage < page) {
            ComputeLines(doc, &blocks[to], nullptr, false);
            endPage = std::max(endPage, PageOfBlockEnd(blocks[to]));
            ++to;
        }
    }
    if (!(LayoutKeyOf(doc) == mKey)) return false;
    for (std::int64_t k = from; k < to; ++k) ReadBlock(doc, k);
    mNextBlock = to;
    return true;
}

// The pages this block is the first to reach the end of start in it: at their first line in it,
// or at its last line for a page it has no line on.
void PageTable::ReadBlock(Document* doc, std::int64_t index) {
    const MemoryLock blocksLock(doc->blocks);
    const TextBlock& block = blocksLock.As<TextBlock>()[index];
    const std::int64_t endPage = PageOfBlockEnd(block);
    if (endPage <= mLastEndPage) return;
    const std::int64_t firstPage = mLastEndPage + 1;
    mLastEndPage = endPage;
    const MemoryLock linesLock(block.lines);
    const BlockLines lines = LinesOf(block, linesLock);
    std::vector<std::int64_t> starts(static_cast<std::size_t>(endPage - firstPage + 1), -1);
    for (std::int64_t k = 0; k < lines.count; ++k) {
        const std::int64_t page = lines.records[k].container;
        if (page >= firstPage && page <= endPage && starts[page - firstPage] < 0)
            starts[page - firstPage] = lines.records[k].offset;
    }
    const std::int64_t lastLine = lines.records[lines.count - 1].offset;
    for (const std::int64_t start : starts)
        mPageStart.push_back(block.begin + (start < 0 ? lastLine : start));
}

OffsetRange PageTable::PastLastPage(Document* doc, std::int64_t page) const {
    const MemoryLock lock(doc->blocks);
    const TextBlock& last = lock.As<TextBlock>()[BlockCount(doc) - 1];
    return {last.begin + LineOffsetOnPage(last, page), doc->textLength};
}

std::int64_t PageTable::PageAt(const Document* doc, std::int64_t offset) {
    const std::int64_t count = BlockCount(doc);
    if (count == 0) return 0;
    const MemoryLock blocksLock(doc->blocks);
    const TextBlock* blocks = blocksLock.As<TextBlock>();
    // The first block ending after the offset, else the last one.
    const TextBlock* block = std::upper_bound(blocks, blocks + count - 1, offset,
                                              [](std::int64_t at, const TextBlock& b) { return at < b.end; });
    if (!block->lines) return 0;
    const MemoryLock linesLock(block->lines);
    const BlockLines lines = LinesOf(*block, linesLock);
    if (lines.count == 0) return 0;
    std::int64_t index = 0;
    while (index + 1 < lines.count && block->begin + lines.records[index + 1].offset <= offset) ++index;
    const bool emptyEndLine =
        index + 1 == lines.count && block->begin + lines.records[index].offset == block->end;
    if (emptyEndLine && lines.records[index].container == 0 && index > 0) --index;
    return lines.records[index].container;
}

}  // namespace TextEngine
