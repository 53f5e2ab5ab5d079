#include "engine/format/detail/TERunList.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"

#include <algorithm>

namespace TextEngine {

namespace {

constexpr std::int16_t kBasesGrowBy = 16;

std::int64_t ChunksFor(std::int64_t count, std::int64_t chunk) {
    return (count + chunk - 1) / chunk;
}

std::int64_t ChunkSizeOf(const Document* doc) {
    const std::int64_t chunk = doc->globals ? doc->globals->runChunk : 0;
    return std::int64_t{1} << ChunkShift(chunk > 0 ? 2 * chunk - 1 : kDefaultRunChunk);
}

MemoryRef& BasesOf(Document* doc, RunKind kind) {
    return kind == RunKind::kStyle ? doc->styleRunBases : doc->paragraphRunBases;
}

// Adds every base into the records of its chunk and sets it to 0.
void SettleList(MemoryRef runs, MemoryRef bases) {
    if (!runs || GetRecordCount(bases) < 2) return;
    MemoryLock runLock(runs);
    MemoryLock baseLock(bases);
    FormatRun* records = runLock.As<FormatRun>();
    std::int64_t* list = baseLock.As<std::int64_t>();
    const std::int64_t chunk = std::int64_t{1} << ChunkShift(list[0]);
    const std::int64_t count = GetRecordCount(runs);
    const std::int64_t chunks = std::min(GetRecordCount(bases) - 1, ChunksFor(count, chunk));
    for (std::int64_t c = 0; c < chunks; ++c) {
        const std::int64_t base = list[1 + c];
        if (base == 0) continue;
        for (std::int64_t i = c * chunk, end = std::min(count, i + chunk); i < end; ++i)
            records[i].offset += base;
        list[1 + c] = 0;
    }
}

}  // namespace

MemoryRef RunsOf(const Document* doc, RunKind kind) {
    return kind == RunKind::kStyle ? doc->styleRuns : doc->paragraphRuns;
}

RunList::RunList(Document* doc, RunKind kind) : mDoc(doc), mKind(kind), mRef(RunsOf(doc, kind)) {
    if (mRef) LockMemory(mRef);
    if (BasesRef()) LockMemory(BasesRef());
    RefreshPointers();
}

RunList::~RunList() {
    if (BasesRef()) UnlockMemory(BasesRef());
    if (mRef) UnlockMemory(mRef);
}

MemoryRef& RunList::BasesRef() {
    return BasesOf(mDoc, mKind);
}

void RunList::RefreshPointers() {
    mRuns = mRef ? static_cast<FormatRun*>(FirstRecordPointer(mRef)) : nullptr;
    mCount = mRef ? GetRecordCount(mRef) : 0;
    MemoryRef bases = BasesRef();
    if (bases && GetRecordCount(bases) > 0) {
        auto* records = static_cast<std::int64_t*>(FirstRecordPointer(bases));
        mShift = ChunkShift(records[0]);
        mChunk = std::int64_t{1} << mShift;
        mBases = records + 1;
        mBaseCount = GetRecordCount(bases) - 1;
        return;
    }
    mChunk = ChunkSizeOf(mDoc);
    mShift = ChunkShift(mChunk);
    mBases = nullptr;
    mBaseCount = 0;
}

void RunList::CoverChunks(std::int64_t count) {
    const std::int64_t chunks = ChunksFor(count, mChunk);
    if (mBases && mBaseCount >= chunks) return;
    MemoryRef& bases = BasesRef();
    if (!bases) {
        bases = NewTaggedClearedMemory(GetMemoryGlobals(mRef), sizeof(std::int64_t), 1, kBasesGrowBy,
                                       mDoc->memoryTag);
        *Lock<std::int64_t>(bases) = mChunk;  // the lock this object holds
    }
    const std::int64_t have = GetRecordCount(bases) - 1;
    // Appending keeps the one lock this object holds.
    if (chunks > have) AppendRecords(bases, chunks - have, ClearMode::kClear);
    RefreshPointers();
}

FormatRun RunList::Get(std::int64_t i) const {
    FormatRun run = mRuns[i];
    run.offset = Start(i);
    return run;
}

std::int64_t RunList::Find(std::int64_t offset) const {
    return SearchRunStarts(mCount, offset, [&](std::int64_t i) { return Start(i); });
}

void RunList::Rebase(std::int64_t from, std::int64_t to) {
    const auto chunkBase = [this](std::int64_t chunk) { return chunk < mBaseCount ? mBases[chunk] : 0; };
    mRuns[from].offset += chunkBase(from >> mShift) - chunkBase(to >> mShift);
}

void RunList::Insert(std::int64_t at, const FormatRun& run) {
    const bool chunked = mBases != nullptr;
    if (chunked) CoverChunks(mCount + 1);
    // Each record at the end of a chunk from at's on moves into the next chunk: it takes that
    // chunk's base before it moves.
    if (chunked) {
        for (std::int64_t c = at / mChunk + 1; c * mChunk <= mCount; ++c) Rebase(c * mChunk - 1, c * mChunk);
    }
    auto* gap = static_cast<FormatRun*>(InsertRecords(mRef, at, 1));  // stays locked once
    mRuns = gap - at;
    ++mCount;
    mRuns[at] = run;
    SetStart(at, run.offset);
}

void RunList::InsertAll(std::int64_t at, std::span<const FormatRun> runs) {
    if (runs.empty()) return;
    // A list with chunk bases moves its records chunk by chunk, one insertion at a time.
    if (mBases) {
        for (const FormatRun& run : runs) Insert(at++, run);
        return;
    }
    const auto count = static_cast<std::int64_t>(runs.size());
    auto* gap = static_cast<FormatRun*>(InsertRecords(mRef, at, count));  // stays locked once
    mRuns = gap - at;
    mCount += count;
    for (std::int64_t i = 0; i < count; ++i) Set(at + i, runs[static_cast<std::size_t>(i)]);
}

void RunList::Reserve(std::int64_t count) {
    if (!mRef || count <= mCount) return;
    if (mBases) CoverChunks(count);
    ReserveRecords(mRef, count);
    RefreshPointers();
}

void RunList::Erase(std::int64_t at, std::int64_t count) {
    if (count <= 0) return;
    if (mBases) {
        // A record that moves back into an earlier chunk takes that chunk's base first: in each
        // chunk the last count places (all of them when count reaches a chunk) are filled so.
        for (std::int64_t c = at / mChunk; c * mChunk < mCount - count; ++c) {
            const std::int64_t end = std::min((c + 1) * mChunk, mCount - count);
            for (std::int64_t to = std::max({at, c * mChunk, (c + 1) * mChunk - count}); to < end; ++to)
                Rebase(to + count, to);
        }
    }
    DeleteRecords(mRef, at, count);
    mCount -= count;
}

void RunList::Truncate(std::int64_t count) {
    SetRecordCount(mRef, count);
    mCount = count;
}

void RunList::MoveStarts(std::int64_t first, std::int64_t delta, std::int64_t floor) {
    if (first >= mCount || delta == 0) return;
    std::int64_t held = first;
    while (held < mCount && Start(held) + delta < floor) ++held;
    // To the end of the chunk that holds first and the last run held back.
    const std::int64_t last = std::max(held - 1, first);
    const std::int64_t byOne = std::min(mCount, (last / mChunk + 1) * mChunk);
    for (std::int64_t i = first; i < byOne; ++i) SetStart(i, std::max(Start(i) + delta, floor));
    if (byOne >= mCount) return;
    CoverChunks(mCount);
    for (std::int64_t c = byOne / mChunk, chunks = ChunksFor(mCount, mChunk); c < chunks; ++c)
        mBases[c] += delta;
}

std::vector<FormatRun> CopyRunList(Document* doc, RunKind kind) {
    std::vector<FormatRun> runs;
    if (!RunsOf(doc, kind)) return runs;
    const RunList list(doc, kind);
    runs.reserve(static_cast<std::size_t>(list.Count()));
    for (std::int64_t i = 0; i < list.Count(); ++i) runs.push_back(list.Get(i));
    return runs;
}

void SettleRunStarts(Document* doc) {
    for (const RunKind kind : {RunKind::kStyle, RunKind::kParagraph}) {
        MemoryRef& bases = BasesOf(doc, kind);
        if (!bases) continue;
        SettleList(RunsOf(doc, kind), bases);
        // Bases an open list or walker still holds stay, all 0.
        if (GetLockCount(bases) > 0) continue;
        DisposeMemory(bases);
        bases = nullptr;
    }
}

}  // namespace TextEngine
