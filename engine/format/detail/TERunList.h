#pragma once
// A document's style or paragraph run list as the engine reads and changes it.
//
// The runs are FormatRun records in offset order. So that an edit moves a bounded number of
// stored offsets, a record holds its offset relative to the base of its chunk (a fixed number of
// consecutive records): an edit moves the records of its own chunk and the bases of the chunks
// after it. The bases are a list beside the runs (Document::styleRunBases, paragraphRunBases):
// record 0 holds the chunk size, record 1 + c the base of chunk c; a chunk past its end has base 0.
// A document without bases (settled) holds each run's offset in its record, as the document
// stream, the undo copies and every reader of the raw records have them: SettleRunStarts makes it
// so, and a list of no more runs than one chunk never gets bases.

#include "engine/format/TERunWalker.h"
#include "engine/memory/TEMemory.h"

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace TextEngine {

// Records per chunk when the engine globals give none (runChunk 0). A chunk holds a power of two
// records (a runChunk between is rounded up), so that a record's chunk is a shift of its index.
inline constexpr std::int64_t kDefaultRunChunk = 64;

// The shift of a chunk size held by a bases list: the greatest power of two not above it.
inline std::int64_t ChunkShift(std::int64_t chunk) {
    return chunk > 1 ? std::bit_width(static_cast<std::uint64_t>(chunk)) - 1 : 0;
}

// The index of the last of count runs whose start (startOf(index), ascending) is at or before
// offset, by halving; 0 for fewer than two runs or an offset at the text's start. Every search
// over a run list's starts is this one.
template <typename StartOf>
std::int64_t SearchRunStarts(std::int64_t count, std::int64_t offset, StartOf startOf) {
    if (count < 2 || offset <= 0) return 0;
    std::int64_t hi = count - 1;
    std::int64_t lo = 0;
    std::int64_t mid = hi / 2;
    if (hi >= 2) {
        do {
            if (startOf(mid) > offset) {
                hi = mid;
            } else {
                lo = mid;
            }
            mid = (lo + hi) / 2;
        } while (hi - lo > 1);
    }
    return mid;
}

// Which records a run list names.
enum class RunKind : int { kStyle = 0, kParagraph = 1 };

// The records and bases of one list of a locked document, locked while the object lives. Starts
// are UTF-16 offsets in the text; a run's start is its record's offset plus its chunk's base.
class RunList {
public:
    RunList(Document* doc, RunKind kind);
    ~RunList();
    RunList(const RunList&) = delete;
    RunList& operator=(const RunList&) = delete;

    std::int64_t Count() const { return mCount; }
    std::int64_t Start(std::int64_t i) const { return mRuns[i].offset + Base(i); }
    // The run with its start in place of the stored offset.
    FormatRun Get(std::int64_t i) const;
    std::uint16_t RecordIndex(std::int64_t i) const { return mRuns[i].recordIndex; }
    void SetRecordIndex(std::int64_t i, std::uint16_t index) { mRuns[i].recordIndex = index; }
    void SetStart(std::int64_t i, std::int64_t start) { mRuns[i].offset = start - Base(i); }
    // Writes run (its offset a start) as run i.
    void Set(std::int64_t i, const FormatRun& run) {
        mRuns[i] = run;
        SetStart(i, run.offset);
    }
    // The run with the greatest start not above offset, by the halving of SearchRuns.
    std::int64_t Find(std::int64_t offset) const;
    // Inserts run (its offset a start) at index at; erases count runs from index at.
    void Insert(std::int64_t at, const FormatRun& run);
    // Inserts the runs (their offsets starts) in order from index at, the records moved once.
    void InsertAll(std::int64_t at, std::span<const FormatRun> runs);
    void Erase(std::int64_t at, std::int64_t count = 1);
    // Room for count runs (and their chunks' bases), so that inserts up to it cannot fail.
    void Reserve(std::int64_t count);
    void Truncate(std::int64_t count);
    // Every run from first to the last moves by delta, none below floor: the runs of first's chunk
    // (and those that floor holds back) one by one, the later chunks by their bases.
    void MoveStarts(std::int64_t first, std::int64_t delta, std::int64_t floor);

private:
    std::int64_t Base(std::int64_t i) const {
        const std::int64_t chunk = i >> mShift;
        return chunk < mBaseCount ? mBases[chunk] : 0;
    }
    MemoryRef& BasesRef();
    // Bases for every chunk of count runs, made when the list has none.
    void CoverChunks(std::int64_t count);
    void RefreshPointers();
    // Adds (old base - new base) to the record that moves from index from to index to.
    void Rebase(std::int64_t from, std::int64_t to);

    Document* mDoc;
    RunKind mKind;
    MemoryRef mRef;
    FormatRun* mRuns = nullptr;
    std::int64_t mCount = 0;
    std::int64_t* mBases = nullptr;  // record 1 of the bases list; null when settled
    std::int64_t mBaseCount = 0;
    std::int64_t mChunk = kDefaultRunChunk;
    std::int64_t mShift = 6;
};

// The run list of the document of that kind.
MemoryRef RunsOf(const Document* doc, RunKind kind);
// The document's runs with their starts, in order (the sentinel last).
std::vector<FormatRun> CopyRunList(Document* doc, RunKind kind);
// Writes every start into its record and drops the bases, for code that reads or replaces the
// records themselves (whole copies, the stream, the undo tables). Costs one pass over the runs
// when there are bases, nothing otherwise.
void SettleRunStarts(Document* doc);

}  // namespace TextEngine
