#pragma once
// Shared pieces of the position and hit-test code: the locked block list, a block's line records
// with their count checked, the block holding an offset with its lines, and the segments of one
// line.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <cstdint>

namespace TextEngine::detail {

// The block list locked for the scope, with its count.
class BlockList {
public:
    explicit BlockList(Document* doc)
        : mRef(doc->blocks),
          mBlocks(mRef ? static_cast<TextBlock*>(LockMemory(mRef)) : nullptr),
          mCount(mRef ? GetRecordCount(mRef) : 0) {}
    ~BlockList() {
        if (mRef) UnlockMemory(mRef);
    }
    BlockList(const BlockList&) = delete;
    BlockList& operator=(const BlockList&) = delete;

    TextBlock* At(std::int64_t index) const { return &mBlocks[index]; }
    std::int64_t Count() const { return mCount; }

private:
    MemoryRef mRef;
    TextBlock* mBlocks;
    std::int64_t mCount;
};

// A block's line records, locked; Count() excludes the end record and never reads past the list.
class BlockLines {
public:
    explicit BlockLines(const TextBlock* block)
        : mRef(block->lines), mRecords(mRef ? static_cast<LineRecord*>(LockMemory(mRef)) : nullptr) {
        const std::int64_t stored = mRef ? GetRecordCount(mRef) : 0;
        mCount = EndRecordIndex(mRecords, stored);
    }
    ~BlockLines() {
        if (mRef) UnlockMemory(mRef);
    }
    BlockLines(const BlockLines&) = delete;
    BlockLines& operator=(const BlockLines&) = delete;

    LineRecord* Records() const { return mRecords; }
    LineRecord& operator[](std::int64_t index) const { return mRecords[index]; }
    std::int64_t Count() const { return mCount; }

    // Document offset where segment index starts, and where it ends (the next segment's start or
    // the block's end).
    std::int64_t StartOf(const TextBlock* block, std::int64_t index) const {
        return block->begin + mRecords[index].offset;
    }
    std::int64_t EndOf(const TextBlock* block, std::int64_t index) const {
        const std::int64_t end = index + 1 < mCount ? block->begin + mRecords[index + 1].offset : block->end;
        return std::max(end, StartOf(block, index));
    }
    // The first and last segment of the line holding index.
    std::int64_t FirstOfLine(std::int64_t index) const {
        while (index > 0 && !(mRecords[index].flags & kLineFirstSegment) &&
               !(mRecords[index - 1].flags & kLineLastSegment))
            --index;
        return index;
    }
    std::int64_t LastOfLine(std::int64_t index) const {
        while (index + 1 < mCount && !(mRecords[index].flags & kLineLastSegment)) ++index;
        return index;
    }

private:
    MemoryRef mRef;
    LineRecord* mRecords;
    std::int64_t mCount = 0;
};

// The block holding an offset (FindTextBlock, with its layout and load verbs) and its line
// records, both held locked for the scope.
class BlockLinesAt {
public:
    BlockLinesAt(Document* doc, std::int64_t offset, BlockLayout layout, BlockLoad load)
        : mFound(FindTextBlock(doc, offset, layout, load)), mLines(mFound.Get()) {}
    BlockLinesAt(const BlockLinesAt&) = delete;
    BlockLinesAt& operator=(const BlockLinesAt&) = delete;

    TextBlock* Block() const { return mFound.Get(); }
    std::int64_t Index() const { return mFound.Index(); }
    const BlockLines& Lines() const { return mLines; }

private:
    TextBlockLock mFound;
    BlockLines mLines;
};

// The right edge of the page rectangle that the spaces ending a line hang past: false when the
// segment cannot hang spaces (it does not end its line, runs right to left, the document does
// not wrap or has no page area, or its page rectangle is empty).
bool HangingEdge(Document* doc, const LineRecord& segment, std::int64_t* outRight);
// The segment's rectangle without the spaces it hangs past its page rectangle's right edge: they
// lie over the margin or the next column, where neither clicks nor the highlight may reach.
Rect InColumnRect(Document* doc, const LineRecord& segment);

inline std::int64_t SegmentWidth(const LineRecord& segment) {
    return segment.rect.right - segment.rect.left;
}

// Coordinates of caller points are held within this distance of 0, so that the distances and
// periods computed from them cannot overflow.
inline constexpr std::int64_t kPointCoordinateLimit = std::int64_t{1} << 48;

inline Point ClampPointCoordinates(const Point& point) {
    return {std::clamp(point.v, -kPointCoordinateLimit, kPointCoordinateLimit),
            std::clamp(point.h, -kPointCoordinateLimit, kPointCoordinateLimit)};
}

inline std::int64_t ClampToTextLength(const Document* doc, std::int64_t offset) {
    return std::clamp<std::int64_t>(offset, 0, std::max<std::int64_t>(doc->textLength, 0));
}

}  // namespace TextEngine::detail
