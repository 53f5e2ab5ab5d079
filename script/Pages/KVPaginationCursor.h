#pragma once
// KVPaginationCursor: a walk over the laid-out lines of a screenplay text's blocks.

#include <cstdint>

#include "engine/memory/TEMemory.h"

namespace TextEngine {
struct Document;
struct LineRecord;
struct TextBlock;
}  // namespace TextEngine

// Stands on one line record of one text block of a locked engine document; the block's line list
// stays locked while the cursor is on it. It may move on into the block that follows once
// (crossed). Made and freed by each fill of the pagination window; not copyable.
class KVPaginationCursor {
public:
    // On the first line record of blocks[index] of the document's locked block list.
    KVPaginationCursor(TextEngine::Document* doc, std::int64_t index);
    // The index of the block (that very record, or the one starting where it starts) in the
    // document's block list; -1 when it is not there.
    static std::int64_t IndexOfBlock(TextEngine::Document* doc, const TextEngine::TextBlock& block);
    KVPaginationCursor(const KVPaginationCursor&) = delete;
    KVPaginationCursor& operator=(const KVPaginationCursor&) = delete;
    ~KVPaginationCursor();

    TextEngine::Document* GetDocument() const { return mDoc; }
    TextEngine::TextBlock& GetBlock() const;
    std::int64_t GetBlockIndex() const { return mIndex; }
    // The record the cursor stands on.
    const TextEngine::LineRecord& GetLine() const;
    bool IsOnEndRecord() const;
    bool HasCrossed() const { return mCrossed; }

    // To the next record that is the first segment of a line; false (staying on the end record)
    // when there is none in this block.
    bool NextLineInBlock();
    // Into the first line record of the next block, marked crossed; the caller has laid it out.
    void MoveToNextBlock();
    // Whether another block follows this one.
    bool HasNextBlock() const;

private:
    void LockLines();
    void UnlockLines();

    TextEngine::Document* mDoc;
    TextEngine::MemoryLock mBlocks;
    std::int64_t mIndex;
    std::int64_t mRecord = 0;
    std::int64_t mRecordCount = 0;
    TextEngine::LineRecord* mLines = nullptr;
    bool mCrossed = false;
};
