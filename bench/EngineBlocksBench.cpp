// Engine text blocks: what every keystroke pays in a long screenplay (moving the stored offsets
// of the blocks after the edit, finding the block of an offset) and what a long paste pays when
// the blocks are balanced (splitting a block at a paragraph end).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/format/detail/TERuns.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/detail/TETextBlocks.h"

namespace {

using namespace TextEngine;

// A started engine and one document, locked while it lives.
struct BlocksDocument {
    BlocksDocument() {
        InitMemoryManager(&memory, 0);
        StartEngine(&globals, &memory);
        ref = NewDefaultDocument(&globals);
        doc = Lock<Document>(ref);
    }
    ~BlocksDocument() {
        UnlockMemory(ref);
        DisposeDocument(ref);
        StopEngine(&globals);
        ShutdownMemoryManager(&memory);
    }

    // blockCount blocks of blockLength units: screenplay-like lines of 60 units ending in a break.
    void SetBlocks(std::int64_t blockCount, std::int64_t blockLength) {
        for (std::int64_t i = 0; i < GetRecordCount(doc->blocks); ++i) {
            TextBlock block;
            GetRecord(doc->blocks, i, &block);
            DisposeMemoryIfAny(block.text);
            DisposeMemoryIfAny(block.lines);
        }
        SetRecordCount(doc->blocks, blockCount);
        for (std::int64_t i = 0; i < blockCount; ++i) {
            MemoryRef text =
                NewTaggedMemory(&memory, sizeof(char16_t), blockLength, kBlockTextGrowBy, doc->memoryTag);
            {
                MemoryLock lock(text);
                for (std::int64_t u = 0; u < blockLength; ++u)
                    lock.As<char16_t>()[u] = u % 60 == 59 ? u'\r' : u'x';
            }
            TextBlock block;
            InitTextBlock(doc, i * blockLength, text, &block);
            MemoryLock lock(doc->blocks);
            lock.As<TextBlock>()[i] = block;
        }
        doc->textLength = blockCount * blockLength;
        for (MemoryRef runs : {doc->styleRuns, doc->paragraphRuns}) {
            MemoryLock lock(runs);
            lock.As<FormatRun>()[GetRecordCount(runs) - 1].offset = doc->textLength + kSentinelExtra;
        }
        for (MemoryRef links : {doc->linkSources, doc->linkTargets}) {
            MemoryLock lock(links);
            LinkRecord& marker = lock.As<LinkRecord>()[GetRecordCount(links) - 1];
            marker.start = marker.end = doc->textLength + kSentinelExtra;
        }
    }

    void Shift(std::int64_t offset, std::int64_t count) {
        const TextBlockLock block = FindTextBlock(doc, offset, BlockLayout::kAsIs, BlockLoad::kAsIs);
        doc->textLength += count;
        ShiftTextOffsets(doc, block.Get(), block.Index(), offset, count, RunShift::kAtOrAfter,
                         RunShift::kAfter, 0);
    }

    MemoryGlobals memory{};
    EngineGlobals globals{};
    MemoryRef ref = nullptr;
    Document* doc = nullptr;
};

// One unit typed and removed again near the start of a text of range(0) blocks of 10,000 units.
void BM_ShiftAfterTyping(benchmark::State& state) {
    BlocksDocument document;
    document.SetBlocks(state.range(0), 10000);
    for (auto _ : state) {
        document.Shift(100, 1);
        document.Shift(100, -1);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ShiftAfterTyping)->Arg(1)->Arg(30);

void BM_FindTextBlock(benchmark::State& state) {
    BlocksDocument document;
    document.SetBlocks(30, 10000);
    std::int64_t offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FindTextBlock(document.doc, offset, BlockLayout::kAsIs, BlockLoad::kAsIs).Get());
        offset = (offset + 7919) % document.doc->textLength;
    }
}
BENCHMARK(BM_FindTextBlock);

// Balancing one block of twice the largest size: it is split at paragraph ends until it fits.
void BM_BalanceLongBlock(benchmark::State& state) {
    BlocksDocument document;
    for (auto _ : state) {
        state.PauseTiming();
        document.SetBlocks(1, 2 * kDefaultLargestBlock);
        state.ResumeTiming();
        benchmark::DoNotOptimize(BalanceTextBlocks(document.doc));
    }
}
BENCHMARK(BM_BalanceLongBlock);

}  // namespace
