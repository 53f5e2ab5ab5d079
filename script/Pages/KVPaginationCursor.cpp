#include "script/Pages/KVPaginationCursor.h"

#include "engine/document/TEDocument.h"
#include "engine/text/TETextBlock.h"

using namespace TextEngine;

std::int64_t KVPaginationCursor::IndexOfBlock(Document* doc, const TextBlock& block) {
    const std::int64_t count = GetRecordCount(doc->blocks);
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t i = 0; i < count; ++i) {
        if (&blocks[i] == &block || blocks[i].begin == block.begin) return i;
    }
    return -1;
}

KVPaginationCursor::KVPaginationCursor(Document* doc, std::int64_t index)
    : mDoc(doc), mBlocks(doc->blocks), mIndex(index) {
    LockLines();
}

KVPaginationCursor::~KVPaginationCursor() {
    UnlockLines();
}

TextBlock& KVPaginationCursor::GetBlock() const {
    return mBlocks.As<TextBlock>()[mIndex];
}

const LineRecord& KVPaginationCursor::GetLine() const {
    return mLines[mRecord];
}

bool KVPaginationCursor::IsOnEndRecord() const {
    return mRecord + 1 >= mRecordCount || mLines[mRecord].flags == kLineEndRecord;
}

bool KVPaginationCursor::NextLineInBlock() {
    while (!IsOnEndRecord()) {
        ++mRecord;
        if (IsOnEndRecord()) return false;
        if (mLines[mRecord].flags & kLineFirstSegment) return true;
    }
    return false;
}

bool KVPaginationCursor::HasNextBlock() const {
    return mIndex + 1 < GetRecordCount(mDoc->blocks);
}

void KVPaginationCursor::MoveToNextBlock() {
    UnlockLines();
    ++mIndex;
    mCrossed = true;
    LockLines();
}

void KVPaginationCursor::LockLines() {
    mRecord = 0;
    const MemoryRef lines = GetBlock().lines;
    mRecordCount = lines ? GetRecordCount(lines) : 0;
    mLines = mRecordCount > 0 ? static_cast<LineRecord*>(LockMemory(lines)) : nullptr;
    if (!mLines) mRecordCount = 0;
}

void KVPaginationCursor::UnlockLines() {
    if (mLines) UnlockMemory(GetBlock().lines);
    mLines = nullptr;
    mRecordCount = 0;
}
