#include "engine/layout/TEKeptPageStarts.h"

#include <algorithm>

#include "engine/document/TEDocument.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEPageBreakReport.h"
#include "engine/layout/TEWaitingPageBreaks.h"
#include "engine/text/TETextBlock.h"

namespace TextEngine {

namespace detail {

void AddPageStartsOf(const TextBlock& block, std::vector<std::int64_t>& starts) {
    if (!block.lines) return;
    const MemoryLock linesLock(block.lines);
    const auto* records = linesLock.As<LineRecord>();
    const std::int64_t total = GetRecordCount(block.lines);
    if (!records || total == 0) return;
    const auto found = [&starts] { return static_cast<std::int64_t>(starts.size()); };
    if (records[total - 1].container < found()) return;
    const LineRecord* at = records;
    const LineRecord* end = records + total;
    while (at != end) {
        at = std::partition_point(at, end, [&](const LineRecord& line) { return line.container < found(); });
        if (at == end || at->flags == kLineEndRecord) return;
        while (at->container >= found()) starts.push_back(block.begin + at->offset);
    }
}

}  // namespace detail

const std::vector<std::int64_t>& PageStartsKeeper::Read(MemoryRef document) {
    FinishWaitingPageBreaks(document);
    MemoryLock docLock(document);
    Document* doc = docLock.As<Document>();
    if (!doc->blocks) {
        mStarts.clear();
        mDocument = nullptr;
        mLastReading = Reading::kWhole;
        return mStarts;
    }
    if (AnyBlockAsksForLayout(doc)) {
        const MemoryLock blocksLock(doc->blocks);
        TextBlock* blocks = blocksLock.As<TextBlock>();
        const std::int64_t count = GetRecordCount(doc->blocks);
        for (std::int64_t i = 0; i < count; ++i) ComputeLines(doc, &blocks[i], nullptr, false);
    }
    const bool same = mDocument == document && mBlocks == doc->blocks && !mStarts.empty();
    if (same && mStamp == doc->layoutStamp && mTextLength == doc->textLength)
        mLastReading = Reading::kKept;
    else if (same && Patch(doc))
        mLastReading = Reading::kPatched;
    else
        ReadWhole(doc);
    mDocument = document;
    mBlocks = doc->blocks;
    mStamp = doc->layoutStamp;
    mTextLength = doc->textLength;
    return mStarts;
}

void PageStartsKeeper::Forget() {
    mDocument = nullptr;
    mStarts.clear();
}

void PageStartsKeeper::ReadWhole(Document* doc) {
    mLastReading = Reading::kWhole;
    mStarts.clear();
    const MemoryLock blocksLock(doc->blocks);
    const TextBlock* blocks = blocksLock.As<TextBlock>();
    const std::int64_t count = GetRecordCount(doc->blocks);
    for (std::int64_t i = 0; i < count; ++i) detail::AddPageStartsOf(blocks[i], mStarts);
}

// The pages before the first whose start lies at or after the changed blocks start where they
// did (their lines are untouched); a page whose start lies after the changed blocks, before the
// change and after it, starts at its line moved with the text. The others are read again from the
// lines, from the block holding the last page start that stands.
bool PageStartsKeeper::Patch(Document* doc) {
    const PageBreakChanges changes = PageBreakChangesSince(doc, mStamp);
    if (!changes.known) return false;
    std::int64_t length = mTextLength;
    for (int k = 0; k < changes.shiftCount; ++k) length += changes.shifts[k].by;
    if (length != doc->textLength) return false;
    // Each shift in turn, from the first start it moves (the starts stay in order).
    for (int k = 0; k < changes.shiftCount; ++k) {
        const PageBreakChanges::Shift& shift = changes.shifts[k];
        for (auto at = std::lower_bound(mStarts.begin(), mStarts.end(), shift.Lowest()); at != mStarts.end();
             ++at)
            *at = shift.Moved(*at);
    }
    if (changes.changedBegin > changes.changedEnd) return true;

    const MemoryLock blocksLock(doc->blocks);
    const TextBlock* blocks = blocksLock.As<TextBlock>();
    const std::int64_t count = GetRecordCount(doc->blocks);
    if (count == 0) return false;
    const auto byEnd = [](const TextBlock& b, std::int64_t at) { return b.end <= at; };
    const TextBlock* first = std::lower_bound(blocks, blocks + count, changes.changedBegin, byEnd);
    const TextBlock* last = std::lower_bound(first, blocks + count, changes.changedEnd, byEnd);
    if (first == blocks + count) --first;
    if (last == blocks + count) --last;
    // Every page start before the changed blocks stands; the first page at or after them is read
    // again, from the block before the one holding the start of the page before it.
    const auto firstPage = static_cast<std::size_t>(
        std::lower_bound(mStarts.begin(), mStarts.end(), first->begin) - mStarts.begin());
    const auto lastMoved = static_cast<std::size_t>(
        std::upper_bound(mStarts.begin(), mStarts.end(), last->end) - mStarts.begin());
    std::vector<std::int64_t> kept = std::move(mStarts);
    mStarts.assign(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(firstPage));
    const TextBlock* from = blocks;
    if (firstPage > 0) {
        const std::int64_t before = mStarts.back();
        from = std::upper_bound(blocks, blocks + count, before,
                                [](std::int64_t at, const TextBlock& b) { return at < b.begin; });
        from = from - blocks >= 2 ? from - 2 : blocks;
    }
    // Read through the changed blocks and every page whose old start lay in them; the pages
    // after stand where they were, moved with the text, unless the reading reached the end.
    const TextBlock* at = from;
    for (; at < blocks + count; ++at) {
        detail::AddPageStartsOf(*at, mStarts);
        if (at >= last && mStarts.size() >= lastMoved) break;
    }
    if (at < blocks + count - 1 && mStarts.size() < kept.size())
        mStarts.insert(mStarts.end(), kept.begin() + static_cast<std::ptrdiff_t>(mStarts.size()), kept.end());
    return true;
}

}  // namespace TextEngine
