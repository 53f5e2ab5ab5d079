#pragma once
// KVPaginationCursor: a walk over the laid-out lines of a screenplay text's blocks.

#include <cstdint>
#include <optional>

#include "engine/layout/TELineQueries.h"
#include "engine/memory/TEMemory.h"

namespace TextEngine {
struct Document;
struct TextBlock;
}  // namespace TextEngine

// Stands on one line of one text block of a locked engine document, or past the block's last
// line; the block's lines stay locked while the cursor is on it. It may move on into the block
// that follows once (crossed). Made and freed by each fill of the pagination window; not
// copyable.
class KVPaginationCursor {
public:
    // On the first line segment of blocks[index] of the document's locked block list.
    KVPaginationCursor(TextEngine::Document* doc, std::int64_t index);
    KVPaginationCursor(const KVPaginationCursor&) = delete;
    KVPaginationCursor& operator=(const KVPaginationCursor&) = delete;

    TextEngine::Document* GetDocument() const { return mDoc; }
    TextEngine::TextBlock& GetBlock() const;
    std::int64_t GetBlockIndex() const { return mIndex; }
    // The line the cursor stands on (not past the last line).
    TextEngine::LineInfo GetLine() const { return mLines->Info(mSegment); }
    // Where the cursor stands, from the block's begin: its line's start, or the block's length
    // past its last line.
    std::int64_t GetOffsetInBlock() const;
    bool IsPastLastLine() const { return mSegment >= mLines->Count(); }
    bool HasCrossed() const { return mCrossed; }

    // To the next line of this block; false (staying past the last line) when there is none.
    bool NextLineInBlock();
    // To the first line of this block that starts after the text offset; false (past the last
    // line) when none does.
    bool MoveToLineAfter(std::int64_t offset);
    // Onto the first line segment of the next block, marked crossed; the caller has laid it out.
    void MoveToNextBlock();
    // Whether another block follows this one.
    bool HasNextBlock() const;

private:
    void LockLines();

    TextEngine::Document* mDoc;
    TextEngine::MemoryLock mBlocks;
    std::int64_t mIndex;
    std::optional<TextEngine::BlockLineView> mLines;
    std::int64_t mSegment = 0;
    bool mCrossed = false;
};
