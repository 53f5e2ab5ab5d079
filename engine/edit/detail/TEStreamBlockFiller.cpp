/*
 * Copies the pieces of an insertion stream into its list of blocks. Add splits a piece where a new
 * block is due, Put only notes the units, and Copy moves them into mBlock, a working copy of the
 * last block's record. The stream's list sees that record only through Store, so Finish has to end
 * the run. Noted units may be read as late as Finish, so the caller's memory must stay unchanged
 * until then.
 */
#include "engine/edit/detail/TEStreamBlockFiller.h"

#include <algorithm>

#include "engine/document/TEDocument.h"
#include "engine/edit/detail/TEEditSupport.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/detail/TETextBlocks.h"

namespace TextEngine::detail {
namespace {

// The block's room grows by doubling, so that it is not copied for every stretch of units.
void AppendUnits(TextBlock& block, const char16_t* units, std::int64_t count) {
    if (count <= 0) return;
    ReserveRecords(block.text, GetRecordCount(block.text) + count);
    auto* at = static_cast<char16_t*>(AppendRecords(block.text, count, ClearMode::kKeep));
    std::copy(units, units + count, at);
    UnlockMemory(block.text);
    block.end += count;
}

bool EndsWithUnit(const TextBlock& block, char16_t unit) {
    if (block.Length() <= 0) return false;
    const MemoryLock lock(block.text);
    return lock.As<char16_t>()[block.Length() - 1] == unit;
}

}  // namespace

StreamBlockFiller::StreamBlockFiller(Document* doc, InsertStream& stream, char16_t paragraphBreak)
    : mDoc(doc),
      mStream(stream),
      mBreak(paragraphBreak),
      mThreshold(StreamBlockThreshold(doc)),
      mIndex(GetRecordCount(stream.blocks) - 1) {
    // The stream must already hold a block: with an empty list mIndex would be -1.
    GetRecord(stream.blocks, mIndex, &mBlock);
    mLength = mBlock.Length();
    mEndsWithBreak = EndsWithUnit(mBlock, mBreak);
}

void StreamBlockFiller::Add(const char16_t* units, std::int64_t count) {
    if (count <= 0) return;
    std::int64_t first = count;
    // With a threshold of 768 and 800 units held, a piece of 5 whose third unit is the break gives
    // first = 3: three units close the old block and two open the next. Without a break all 5 stay
    // in the old block.
    if (mLength >= mThreshold) {
        const char16_t* found = std::find(units, units + count, mBreak);
        if (mEndsWithBreak)
            first = 0;
        else if (found != units + count)
            first = found - units + 1;
    }
    Put(units, first);
    if (first < count) {
        StartBlock(std::max(count - first, LargestBlockSize(mDoc)));
        Put(units + first, count - first);
    }
    mEndsWithBreak = units[count - 1] == mBreak;
}

void StreamBlockFiller::Finish() {
    Copy();
    Store();
}

void StreamBlockFiller::Copy() {
    if (mPendingCount > 0) AppendUnits(mBlock, mPending, mPendingCount);
    mPending = nullptr;
    mPendingCount = 0;
}

void StreamBlockFiller::Store() {
    const MemoryLock lock(mStream.blocks);
    lock.As<TextBlock>()[mIndex] = mBlock;
}

void StreamBlockFiller::StartBlock(std::int64_t room) {
    // Copy comes first because it moves mBlock.end, which Store saves and the next block takes as
    // its start.
    Copy();
    Store();
    TextBlock next;
    InitTextBlock(mDoc, mBlock.end, nullptr, &next);
    ReserveRecords(next.text, room);
    auto* added = static_cast<TextBlock*>(AppendRecords(mStream.blocks, 1, ClearMode::kKeep));
    *added = next;
    UnlockMemory(mStream.blocks);
    mBlock = next;
    mIndex = GetRecordCount(mStream.blocks) - 1;
    mLength = 0;
}

}  // namespace TextEngine::detail
