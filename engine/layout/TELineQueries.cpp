#include "engine/layout/TELineQueries.h"

#include "engine/document/TEDocument.h"
#include "engine/layout/TEKeptPageStarts.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "engine/stream/detail/TEBlockLookup.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TELineRecords.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>

namespace TextEngine {
namespace {

// The records of a BlockLineView, for the answers read from them and the one change made to them.
class RecordView : public BlockLineView {
public:
    using BlockLineView::BlockLineView;

    const LineRecord& operator[](std::int64_t index) const { return mRecords[index]; }
    // The records may be changed where the block lets its layout be redone.
    LineRecord& Mutable(std::int64_t index) const { return mRecords[index]; }
    // The offset in the block of a text offset.
    std::int64_t Within(std::int64_t offset) const { return offset - mBlock.begin; }

    // The segment holding the offset in the block (the first when it lies before it); -1 without
    // lines.
    std::int64_t Holding(std::int64_t within) const {
        return mCount > 0 ? detail::LineHolding(mRecords, mCount, within) : -1;
    }

    // The first segment starting exactly at the offset in the block; -1 when none does.
    std::int64_t StartingAt(std::int64_t within) const {
        std::int64_t index = 0;
        while (index < mCount && mRecords[index].offset < within) ++index;
        return index < mCount && mRecords[index].offset == within ? index : -1;
    }
};

// Calls visit(block, lines, index) with the block holding offset, its locked lines and the
// segment holding offset; answers fallback when there is no block or it has no lines.
template <class Result, class Visit>
Result VisitLineAt(MemoryRef document, std::int64_t offset, Result fallback, Visit visit) {
    const MemoryLock docLock(document);
    const MemoryRef blocks = docLock.As<Document>()->blocks;
    const std::int64_t blockCount = blocks ? GetRecordCount(blocks) : 0;
    if (blockCount == 0) return fallback;
    const MemoryLock blocksLock(blocks);
    const TextBlock* list = blocksLock.As<const TextBlock>();
    const TextBlock& block = list[BlockIndexFor(list, blockCount, offset)];
    const RecordView lines(block);
    const std::int64_t index = lines.Holding(lines.Within(offset));
    return index < 0 ? fallback : visit(block, lines, index);
}

// The page of the block's last line; -1 for a block without lines. Lays the block out first.
std::int64_t PageOfBlockEnd(Document* doc, TextBlock& block) {
    ComputeLines(doc, &block, nullptr, false);
    const RecordView lines(block);
    return lines.Count() > 0 ? lines[lines.Count() - 1].container : -1;
}

// The first block from `from` on whose end lies on `page` or a later page; -1 when none does.
std::int64_t FindBlockEndingOnOrAfter(Document* doc, TextBlock* blocks, std::int64_t count, std::int64_t from,
                                      std::int64_t page) {
    for (std::int64_t k = from; k < count; ++k)
        if (PageOfBlockEnd(doc, blocks[k]) >= page) return k;
    return -1;
}

// The offset in the block of its first line on the page, or of its last line when none is.
std::int64_t LineOffsetOnPage(const TextBlock& block, std::int64_t page) {
    const RecordView lines(block);
    if (lines.Count() == 0) return 0;
    std::int64_t k = 0;
    while (k + 1 < lines.Count() && lines[k].container != page) ++k;
    return lines[k].offset;
}

// The document's blocks from the first one that reaches the page to the last (none without
// blocks): blocks lie in text order and their pages never go back, so that block is found by
// halving.
class BlocksFromPage {
public:
    BlocksFromPage(MemoryRef document, std::int64_t page)
        : mDocument(document), mList(mDocument.As<Document>()->blocks), mBlocks(mList) {
        if (!mList) return;
        const TextBlock* blocks = mBlocks.As<const TextBlock>();
        mEnd = blocks + GetRecordCount(mList);
        mBegin = std::partition_point(blocks, mEnd,
                                      [page](const TextBlock& b) { return b.endLine.container < page; });
    }
    const TextBlock* begin() const { return mBegin; }
    const TextBlock* end() const { return mEnd; }

private:
    const MemoryLock mDocument;
    const MemoryRef mList;
    const MemoryLock mBlocks;
    const TextBlock* mBegin = nullptr;
    const TextBlock* mEnd = nullptr;
};

}  // namespace

BlockLineView::BlockLineView(const TextBlock& block) : mBlock(block), mLock(block.lines) {
    mRecords = mLock.As<LineRecord>();
    if (!mRecords) return;
    mTotal = GetRecordCount(block.lines);
    mCount = EndRecordIndex(mRecords, mTotal);
}

LineInfo BlockLineView::Info(std::int64_t index) const {
    const LineRecord& record = mRecords[index];
    return {index, mBlock.begin + record.offset, record.container, record.flags, record.rect};
}

std::int64_t BlockLineView::StartAfter(std::int64_t index) const {
    return index + 1 < mTotal ? mBlock.begin + mRecords[index + 1].offset : mBlock.end;
}

std::int64_t BlockLineView::NextLine(std::int64_t index) const {
    for (++index; index < mCount; ++index)
        if (mRecords[index].flags & kLineFirstSegment) break;
    return index;
}

std::int64_t BlockLineView::FirstLineAfter(std::int64_t offset) const {
    const std::int64_t within = offset - mBlock.begin;
    // Whether the line holding segment index starts at or before the offset: true up to the line
    // wanted, false from its first segment on.
    const auto startsAtOrBefore = [this, within](std::int64_t index) {
        while (index > 0 && !(mRecords[index].flags & kLineFirstSegment)) --index;
        return mRecords[index].offset <= within;
    };
    std::int64_t low = 0;
    std::int64_t high = mCount;
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (startsAtOrBefore(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

LineInfo LineAtOffset(const TextBlock& block, std::int64_t offset, LineMatch match) {
    const RecordView lines(block);
    const std::int64_t within = lines.Within(offset);
    const std::int64_t index =
        match == LineMatch::kHolding ? lines.Holding(within) : lines.StartingAt(within);
    return index < 0 ? LineInfo{} : lines.Info(index);
}

LineInfo LineAfter(const TextBlock& block, const LineInfo& line) {
    if (!line.Found()) return {};
    const BlockLineView lines(block);
    const std::int64_t next = lines.NextLine(line.index);
    return next < lines.Count() ? lines.Info(next) : LineInfo{};
}

std::int64_t IndexOfBlock(const Document* doc, const TextBlock& block) {
    if (!doc->blocks) return -1;
    const MemoryLock lock(doc->blocks);
    const TextBlock* first = lock.As<const TextBlock>();
    const TextBlock* last = first + GetRecordCount(doc->blocks);
    if (&block >= first && &block < last) return &block - first;
    return detail::FirstBlockStartingAt(doc->blocks, block.begin);
}

std::int64_t LastPageOfBlockBefore(const Document* doc, const TextBlock& block) {
    const std::int64_t index = IndexOfBlock(doc, block);
    if (index < 1) return -1;
    const MemoryLock lock(doc->blocks);
    return lock.As<const TextBlock>()[index - 1].endLine.container;
}

bool StartsPage(const Document* doc, const TextBlock& block, std::int64_t offset) {
    const RecordView lines(block);
    const std::int64_t index = lines.StartingAt(lines.Within(offset));
    if (index < 0) return false;
    const std::int64_t page = lines[index].container;
    return page != (index > 0 ? lines[index - 1].container : LastPageOfBlockBefore(doc, block));
}

std::int64_t ForgetLinesFrom(const TextBlock& block, std::int64_t offset) {
    return ForgetLinesBetween(block, offset, block.end + 1);
}

std::int64_t ForgetLinesBetween(const TextBlock& block, std::int64_t offset, std::int64_t to) {
    const RecordView lines(block);
    const std::int64_t within = lines.Within(offset);
    std::int64_t before = 0;
    std::int64_t last = 0;
    for (std::int64_t i = 0; i < lines.Count(); ++i) {
        if (!(lines[i].flags & kLineFirstSegment) || lines[i].offset >= within) continue;
        before = last;
        last = i;
    }
    for (std::int64_t i = before; i < lines.Count(); ++i) {
        if (block.begin + lines[i].offset >= to && (lines[i].flags & kLineFirstSegment)) break;
        detail::ClearLaidOut(lines.Mutable(i));
    }
    return lines.Count() > 0 ? lines.Info(before).start : block.begin;
}

std::int64_t PageOfLineAt(MemoryRef document, std::int64_t offset) {
    FinishWaitingPageBreaks(document);
    return VisitLineAt(document, offset, std::int64_t{0},
                       [](const TextBlock& block, const RecordView& lines, std::int64_t index) {
                           const bool emptyLastLine =
                               index + 1 == lines.Count() && block.begin + lines[index].offset == block.end;
                           if (emptyLastLine && lines[index].container == 0 && index > 0) --index;
                           return lines[index].container;
                       });
}

Rect LineRectAt(MemoryRef document, std::int64_t offset) {
    return VisitLineAt(document, offset, Rect{},
                       [](const TextBlock&, const RecordView& lines, std::int64_t index) {
                           Rect rect = lines[index].rect;
                           while (!(lines[index].flags & kLineLastSegment) && index + 1 < lines.Count()) {
                               const Rect& next = lines[++index].rect;
                               rect = {std::min(rect.top, next.top), std::min(rect.left, next.left),
                                       std::max(rect.bottom, next.bottom), std::max(rect.right, next.right)};
                           }
                           if (rect.right == rect.left) rect.right = rect.left + 1;
                           return rect;
                       });
}

std::int64_t LineBaseline(const LineRecord* first, const Rect& lineRect) {
    return lineRect.bottom - (first != nullptr ? first->descent : 0);
}

std::int64_t PageStartOffset(MemoryRef document, std::int64_t page) {
    FinishWaitingPageBreaks(document);
    for (const TextBlock& block : BlocksFromPage(document, page)) {
        const RecordView lines(block);
        for (std::int64_t i = 0; i < lines.Count(); ++i)
            if ((lines[i].flags & kLineFirstSegment) && lines[i].container == page)
                return block.begin + lines[i].offset;
        if (block.endLine.container > page) return -1;
    }
    return -1;
}

std::vector<std::int64_t> PageStarts(MemoryRef document) {
    FinishWaitingPageBreaks(document);
    std::vector<std::int64_t> starts;
    MemoryLock docLock(document);
    Document* doc = docLock.As<Document>();
    if (!doc->blocks) return starts;
    // Laid out up to the end, no block asks for its lines again.
    const bool layOut = AnyBlockAsksForLayout(doc);
    const MemoryLock blocksLock(doc->blocks);
    TextBlock* blocks = blocksLock.As<TextBlock>();
    const std::int64_t count = GetRecordCount(doc->blocks);
    for (std::int64_t i = 0; i < count; ++i) {
        if (layOut) ComputeLines(doc, &blocks[i], nullptr, false);
        detail::AddPageStartsOf(blocks[i], starts);
    }
    return starts;
}

std::int64_t PageTextBottom(MemoryRef document, std::int64_t page) {
    FinishWaitingPageBreaks(document);
    std::int64_t bottom = -1;
    for (const TextBlock& block : BlocksFromPage(document, page)) {
        const RecordView lines(block);
        for (std::int64_t i = 0; i < lines.Count(); ++i) {
            if (lines[i].container > page) return bottom;
            if (lines[i].container == page && !(lines[i].flags & kLineHidden))
                bottom = std::max(bottom, lines[i].rect.bottom);
        }
    }
    return bottom;
}

OffsetRange GetPageTextRange(Document* doc, std::int64_t page) {
    detail::FinishWaitingPageBreaks(doc);
    if (!doc->blocks || GetRecordCount(doc->blocks) == 0) return {0, 0};
    const std::int64_t count = GetRecordCount(doc->blocks);
    const MemoryLock lock(doc->blocks);
    auto* blocks = lock.As<TextBlock>();
    std::int64_t first = FindBlockEndingOnOrAfter(doc, blocks, count, 0, page);
    if (first < 0) first = count - 1;
    const std::int64_t start = blocks[first].begin + LineOffsetOnPage(blocks[first], page);
    const std::int64_t last = FindBlockEndingOnOrAfter(doc, blocks, count, first, page + 1);
    if (last < 0) return {start, doc->textLength};
    // The next page starts at its first line in that block (the block's start for a block of one line).
    const TextBlock& block = blocks[last];
    return {start, block.begin + LineOffsetOnPage(block, page + 1)};
}

}  // namespace TextEngine
