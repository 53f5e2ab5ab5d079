#include "FolioText/Paragraphs/KVLaidOutLines.h"

#include "Common/Text/KVPositionSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/layout/TELineQueries.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

namespace {

using namespace TextEngine;

// The block flags with which a query lays a block out again before it reads its lines.
constexpr std::uint16_t kAsksForLayout = kBlockNeedsLayout | kBlockPaginate | kBlockLinesFixed;
// Nor are the lines of hidden text read.
constexpr std::uint16_t kNotRead = kAsksForLayout | kBlockHidden;
constexpr std::uint16_t kOneSegment = kLineFirstSegment | kLineLastSegment;

// Whether a format of the text puts the caret at the end of the line before where a line wraps:
// then the caret rectangle at the start of a wrapped line is not the line's own.
bool SomeFormatKeepsCaretAtLineEnd(const Document& doc) {
    if (!doc.styles) return false;
    const MemoryLock lock(doc.styles);
    const auto* styles = lock.As<StyleRecord>();
    const std::int64_t count = GetRecordCount(doc.styles);
    for (std::int64_t i = 0; i < count; ++i)
        if (styles[i].styleReserved1 != 0) return true;
    return false;
}

}  // namespace

KVLaidOutLines::KVLaidOutLines(KVFolioText& text) : mText(text) {
    text.LayoutUpTo(KVPositionSpec(text.GetTextLength()));
    const MemoryLock docLock(text.GetEngineRef());
    const Document& doc = *docLock.As<Document>();
    mBlockCount = doc.blocks ? GetRecordCount(doc.blocks) : 0;
    mCaretAtLineEnd = mBlockCount > 0 && SomeFormatKeepsCaretAtLineEnd(doc);
}

bool KVLaidOutLines::ReadMore() {
    if (mNext == mLines.size()) {
        mLines.clear();
        mNext = 0;
    }
    const std::size_t held = mLines.size();
    while (mNextBlock < mBlockCount) {
        ReadBlock(mNextBlock++);
        if (mLines.size() > held) return true;
    }
    return false;
}

void KVLaidOutLines::ReadBlock(std::int64_t b) {
    const MemoryLock docLock(mText.GetEngineRef());
    const Document& doc = *docLock.As<Document>();
    // A query the caller made for a line not read may have laid a block out again.
    if (!doc.blocks || b >= GetRecordCount(doc.blocks)) return;
    const MemoryLock blocksLock(doc.blocks);
    const auto* blocks = blocksLock.As<TextBlock>();
    const TextBlock& block = blocks[b];
    if (block.flags & kNotRead) return;
    // The page query finds the block holding an offset by the ends of the blocks.
    if (b > 0 && blocks[b - 1].end > block.begin) return;
    const BlockLineView lines(block);
    // Whether the segment before ends its line, kept from the step before.
    bool previousEndsLine = true;
    for (std::int64_t k = 0; k < lines.Count(); ++k) {
        const LineInfo line = lines.Info(k);
        const std::int64_t end = lines.StartAfter(k);
        const bool previousEnded = previousEndsLine;
        previousEndsLine = (line.flags & kLineLastSegment) != 0;
        const bool alone = (line.flags & kOneSegment) == kOneSegment && previousEnded;
        const bool leftToRight = !(line.flags & kLineRightToLeft);
        const bool caretOwn = !mCaretAtLineEnd || (line.flags & kLineFirstOfParagraph);
        if (!alone || !leftToRight || !caretOwn || end <= line.start || line.start < block.begin ||
            line.start >= block.end || line.start >= doc.textLength)
            continue;
        // The queries never go back: a line before the last one read answers nothing.
        if (mLastEnd > line.start) continue;
        mLines.push_back({{static_cast<int>(line.start), static_cast<int>(end)},
                          static_cast<int>(line.page),
                          static_cast<int>(line.rect.left - doc.visualOrigin.h)});
        mLastEnd = static_cast<int>(end);
    }
}

const KVLaidOutLines::Line* KVLaidOutLines::StartingAt(int offset) {
    for (;;) {
        while (mNext < mLines.size() && mLines[mNext].range.start < offset) ++mNext;
        if (mNext < mLines.size() || !ReadMore()) break;
    }
    return mNext < mLines.size() && mLines[mNext].range.start == offset ? &mLines[mNext] : nullptr;
}

const std::vector<KVLaidOutLines::Line>& KVLaidOutLines::GetLines() {
    if (mNext == mLines.size()) {
        mLines.clear();
        mNext = 0;
    }
    while (mNextBlock < mBlockCount) ReadBlock(mNextBlock++);
    if (mNext > 0) mLines.erase(mLines.begin(), mLines.begin() + static_cast<std::ptrdiff_t>(mNext));
    mNext = 0;
    return mLines;
}
