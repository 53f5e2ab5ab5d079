/*
 * Walks a block's laid-out lines by segment number; a number equal to the line count means past
 * the last line. The block list is locked for the cursor's lifetime, the lines one block at a
 * time.
 */
#include "script/Pages/KVPaginationCursor.h"

#include "engine/document/TEDocument.h"
#include "engine/text/TETextBlock.h"

using namespace TextEngine;

KVPaginationCursor::KVPaginationCursor(Document* doc, std::int64_t index)
    : mDoc(doc), mBlocks(doc->blocks), mIndex(index) {
    LockLines();
}

TextBlock& KVPaginationCursor::GetBlock() const {
    return mBlocks.As<TextBlock>()[mIndex];
}

std::int64_t KVPaginationCursor::GetOffsetInBlock() const {
    // For a block beginning at 100, a line starting at 140 gives 40.
    return IsPastLastLine() ? GetBlock().Length() : GetLine().start - GetBlock().begin;
}

bool KVPaginationCursor::NextLineInBlock() {
    if (IsPastLastLine()) return false;
    mSegment = mLines->NextLine(mSegment);
    return !IsPastLastLine();
}

bool KVPaginationCursor::MoveToLineAfter(std::int64_t offset) {
    mSegment = mLines->FirstLineAfter(offset);
    return !IsPastLastLine();
}

bool KVPaginationCursor::HasNextBlock() const {
    return mIndex + 1 < GetRecordCount(mDoc->blocks);
}

void KVPaginationCursor::MoveToNextBlock() {
    // Lets go of the old block's lines before mIndex moves. The index isn't checked here, so
    // HasNextBlock must hold first.
    mLines.reset();
    ++mIndex;
    mCrossed = true;
    LockLines();
}

void KVPaginationCursor::LockLines() {
    mSegment = 0;
    mLines.emplace(GetBlock());
}
