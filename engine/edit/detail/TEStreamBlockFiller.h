#pragma once
// The step that puts an insertion stream's units into its blocks, piece after piece.

#include <cstdint>

#include "engine/edit/detail/TEInsertStreamRecord.h"
#include "engine/text/TETextBlock.h"

namespace TextEngine {

struct Document;

namespace detail {

// Puts units after the stream's blocks a piece at a time: the units go into the last block; once
// it holds three quarters of a block, a new one starts after the first paragraph break: the
// block's own last unit, or else the first break of the piece. Units of pieces that lie one after
// another in memory and go to one block are copied at once, when the block is done with or at
// Finish, which must follow the last piece.
class StreamBlockFiller {
public:
    // `paragraphBreak`: the document's paragraph break unit.
    StreamBlockFiller(Document* doc, InsertStream& stream, char16_t paragraphBreak);
    StreamBlockFiller(const StreamBlockFiller&) = delete;
    StreamBlockFiller& operator=(const StreamBlockFiller&) = delete;

    void Add(const char16_t* units, std::int64_t count);
    void Finish();

private:
    // Kept in line: it runs once or twice a piece.
    void Put(const char16_t* units, std::int64_t count) {
        if (count <= 0) return;
        if (mPending && mPending + mPendingCount != units) Copy();
        if (!mPending) mPending = units;
        mPendingCount += count;
        mLength += count;
    }
    void Copy();
    void Store();
    // The block after the last one, its room made once (not doubled up to it piece by piece).
    void StartBlock(std::int64_t room);

    Document* mDoc;
    InsertStream& mStream;
    const char16_t mBreak;
    const std::int64_t mThreshold;
    std::int64_t mIndex;
    TextBlock mBlock;
    std::int64_t mLength = 0;
    bool mEndsWithBreak = false;
    const char16_t* mPending = nullptr;
    std::int64_t mPendingCount = 0;
};

}  // namespace detail
}  // namespace TextEngine
