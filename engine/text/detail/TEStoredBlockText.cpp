/*
 * Fills a block's text from the document's source file through fileProc. The block's UTF-16 flag
 * picks the path: such a block is read straight into its text memory, any other is read as one
 * byte per unit into a scratch reference and converted from there. Both start from cleared memory,
 * and the finished reference passes to the caller.
 */
#include "engine/text/detail/TEStoredBlockText.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/detail/TERuns.h"
#include "engine/format/detail/TEStyleHelpers.h"

#include <algorithm>

namespace TextEngine::detail {

namespace {

constexpr std::int64_t kReadVerb = 0;

MemoryRef NewUnits(Document* doc, std::int64_t count, std::int16_t recordSize) {
    MemoryRef ref =
        NewTaggedClearedMemory(doc->globals->memory, recordSize, count, kBlockTextGrowBy, doc->memoryTag);
    SetPurgePriority(ref, kBlockTextPurgePriority, false);
    return ref;
}

bool ReadSource(Document* doc, std::int64_t position, void* buffer, std::int64_t bytes) {
    return doc->fileProc(doc, kReadVerb, position, buffer, bytes) == kNoFailure;
}

// The stored form is the byte-order mark and the units.
MemoryRef ReadUtf16(Document* doc, const TextBlock& block, std::int64_t units) {
    // One slot extra for the mark: 5 units take 6 slots and a 12-byte read, and the count drops
    // back to 5 at the end.
    MemoryRef text = NewUnits(doc, units + 1, sizeof(char16_t));
    {
        MemoryLock lock(text);
        auto* chars = lock.As<char16_t>();
        // A failed read may have filled part of the memory, hence the clearing on that path.
        if (ReadSource(doc, block.filePosition, chars, 2 * units + 2))
            NormalizeStoredChars(chars, units + 1, SwapBytes::kNo);
        else
            FillBytes(chars, 2 * units + 2, 0);
    }
    SetRecordCount(text, units);
    return text;
}

// Each style run's bytes become characters through its style's procedure (or the font's
// single-byte encoding when the style has none).
void ConvertRuns(Document* doc, const TextBlock& block, const std::uint8_t* bytes, char16_t* chars,
                 std::int64_t units) {
    RunWalker walker;
    OpenRunWalker(doc->self, block.begin, &walker, WalkerParagraphs::kWithout);
    for (std::int64_t at = 0; at < units;) {
        MoveRunWalker(&walker, block.begin + at);
        // Held to at least one unit, so the loop always advances, and to the block's end: with
        // begin 100 and 50 units, a next run at 120 gives 20, one at 400 gives 50.
        const std::int64_t runEnd =
            walker.nextStyleRun
                ? std::clamp<std::int64_t>(walker.nextStyleRunStart - block.begin, at + 1, units)
                : units;
        StyleBytesToChars(doc, walker.style, walker.font, bytes + at, runEnd - at, chars + at);
        at = runEnd;
    }
    CloseRunWalker(&walker);
}

MemoryRef ReadBytes(Document* doc, const TextBlock& block, std::int64_t units) {
    MemoryRef bytes = NewUnits(doc, units, 1);
    MemoryRef text = nullptr;
    // The locks live inside the try, so they are released before the handler disposes of either
    // reference.
    try {
        text = NewUnits(doc, units, sizeof(char16_t));
        MemoryLock from(bytes);
        MemoryLock to(text);
        // After a failed read nothing is converted and text stays cleared.
        if (ReadSource(doc, block.filePosition, from.Data(), units))
            ConvertRuns(doc, block, from.As<std::uint8_t>(), to.As<char16_t>(), units);
    } catch (...) {
        DisposeMemoryIfAny(text);
        DisposeMemory(bytes);
        throw;
    }
    DisposeMemory(bytes);
    return text;
}

}  // namespace

MemoryRef ReadStoredBlockText(Document* doc, const TextBlock& block) {
    const std::int64_t units = std::max<std::int64_t>(block.Length(), 0);
    if (block.stateFlags & kBlockStateUTF16) return ReadUtf16(doc, block, units);
    return ReadBytes(doc, block, units);
}

}  // namespace TextEngine::detail
