#include "engine/layout/detail/TEPositionCache.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/format/TECharClass.h"
#include "engine/format/TEStyleValues.h"
#include "engine/format/detail/TERuns.h"
#include "engine/port/detail/TEMeasure.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/TETextBlock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace TextEngine {
namespace {

// Positions measured while every cache entry was locked: the positions reference and the class
// words that go with it, disposed together by ReleaseCharPositions. Main thread only.
std::vector<std::pair<MemoryRef, MemoryRef>>& UncachedMeasurements() {
    static std::vector<std::pair<MemoryRef, MemoryRef>> measurements;
    return measurements;
}

BlockCacheEntry* Entries(Document* doc) {
    return doc->globals->blockCaches;
}

bool HoldsBlock(const BlockCacheEntry& entry, const Document* doc, const TextBlock* block) {
    return entry.start >= 0 && entry.start == block->begin && entry.tag == doc->memoryTag;
}

void FreeEntry(BlockCacheEntry& entry) {
    entry.start = -1;
    entry.end = 0;
    entry.tag = 0;
    entry.useCount = 0;
}

// Entries are made at engine start; one that is missing (a start that failed half-way) is made
// here, so that the cache never hands out a null reference.
void EnsureEntryMemory(Document* doc, BlockCacheEntry& entry) {
    MemoryGlobals* memory = doc->globals->memory;
    if (!entry.positions) {
        entry.positions = NewMemory(memory, sizeof(float), 0, kPositionGrowBy, ClearMode::kClear);
        SetPurgePriority(entry.positions, kPositionCachePurgePriority, false);
    }
    if (!entry.classes) {
        entry.classes = NewMemory(memory, sizeof(std::uint16_t), 0, kPositionGrowBy, ClearMode::kClear);
        SetPurgePriority(entry.classes, kPositionCachePurgePriority, false);
    }
}

void HandOut(Document* doc, BlockCacheEntry& entry) {
    ++entry.useCount;
    entry.lastUse = ++doc->globals->blockCacheClock;
}

std::int64_t FindEntry(Document* doc, const TextBlock* block) {
    for (std::int64_t i = 0; i < kBlockCacheCount; ++i) {
        if (HoldsBlock(Entries(doc)[i], doc, block)) return i;
    }
    return -1;
}

std::int64_t ClaimEntry(Document* doc, const TextBlock* block) {
    BlockCacheEntry* entries = Entries(doc);
    std::int64_t index = -1;
    for (std::int64_t i = 0; i < kBlockCacheCount && index < 0; ++i) {
        if (entries[i].start < 0) index = i;
    }
    const bool free = index >= 0;
    // Layout and the page-break look-ahead use two neighbouring blocks by turns: the entry used
    // least recently is the one given up, so both stay measured.
    for (std::int64_t i = 0; i < kBlockCacheCount && !free; ++i) {
        if (entries[i].useCount == 0 && (index < 0 || entries[i].lastUse < entries[index].lastUse)) index = i;
    }
    if (index < 0) return -1;
    BlockCacheEntry& entry = entries[index];
    EnsureEntryMemory(doc, entry);
    entry.start = block->begin;
    entry.end = block->end;
    entry.tag = doc->memoryTag;
    entry.useCount = 0;
    return index;
}

// An entry whose references still hold one position and one class word per character plus one,
// and whose memory was not purged meanwhile.
bool EntryIsCurrent(const BlockCacheEntry& entry, const TextBlock* block) {
    const std::int64_t records = block->Length() + 1;
    if (entry.end != block->end) return false;
    if ((GetPurgeState(entry.positions) & kPurgePurged) || (GetPurgeState(entry.classes) & kPurgePurged))
        return false;
    return GetRecordCount(entry.positions) == records && GetRecordCount(entry.classes) == records;
}

bool HidesStyle(const Document* doc, const StyleRecord* style) {
    return (doc->attributes & kAttrHideHidden) && style->Slot(kSlotHidden) != 0;
}

// What one measuring pass asks of the styles' measuring procedures.
struct MeasureRequest {
    Fixed extra = 0;
    std::int16_t scaledVerb = 0;
    // A whole block measured into positions the pass alone writes: before the first stretch a
    // style's own procedure measures (one that may leave positions unwritten), the rest of the
    // block is set to no width, as it would have been before the pass.
    bool clearForOwnProcedures = false;
};

// The chunk sizes of the styles met in one measuring pass: styles take turns run by run (a cue,
// its speech, the next cue), and the style table stands still while the pass runs.
class ChunkSizes {
public:
    std::int64_t For(Document* doc, RunWalker* walker) {
        if (!walker->style) return MeasureChunkSize(doc, walker);
        // Styles that lay out alike measure alike: the tagged runs of a script take few sizes.
        for (const Known& known : mKnown) {
            if (known.style == walker->style || (known.style && MayLayOutAlike(*known.style, *walker->style)))
                return known.size;
        }
        const std::int64_t size = MeasureChunkSize(doc, walker);
        mKnown[mNext] = {walker->style, size};
        mNext = (mNext + 1) % mKnown.size();
        return size;
    }

private:
    struct Known {
        const StyleRecord* style = nullptr;
        std::int64_t size = 0;
    };
    std::array<Known, 8> mKnown{};
    std::size_t mNext = 0;
};

// The end of the style runs from the walker's on (its run ending at styleEnd) that lay out alike
// with its style, up to `to` (block offsets); styleEnd when the next run's style does not. The
// walker is left where it was. A link imposes a style of its own: runs in links are not joined.
std::int64_t AlikeRunsEnd(RunWalker* walker, const TextBlock* block, std::int64_t styleEnd, std::int64_t to) {
    if (!walker->style || walker->linkStyle != 0 || walker->currentSource) return styleEnd;
    const StyleRecord& style = *walker->style;
    const std::int64_t at = walker->offset;
    std::int64_t end = styleEnd;
    while (end < to && walker->nextStyleRun && walker->nextStyleRunStart - block->begin == end) {
        const StyleRecord& next =
            walker->styles[SafeRecordIndex(walker->nextStyleRun->recordIndex, walker->styleCount)];
        if (!MayLayOutAlike(next, style)) break;
        MoveRunWalker(walker, block->begin + end);
        if (walker->linkStyle != 0 || walker->currentSource) break;
        end = walker->nextStyleRun ? std::min(to, walker->nextStyleRunStart - block->begin) : to;
    }
    if (end != styleEnd) MoveRunWalker(walker, at);
    return end;
}

// Measures chars[from, to) of the block into positions[0 .. to - from] (positions[0], the
// start, is set by the caller) and classes[0 .. to - from - 1], in chunks that never cross a
// style run, a paragraph run (unless the positions cannot differ, see MeasuresAcrossRuns: then
// neither a paragraph run nor a style run whose style lays out alike) or the block's end.
void MeasureSpan(Document* doc, const TextBlock* block, const char16_t* chars, std::int64_t from,
                 std::int64_t to, float* positions, std::uint16_t* classes, MeasureRequest request) {
    if (from >= to) return;
    RunWalker walker;
    OpenRunWalker(doc->self, block->begin + from, &walker, WalkerParagraphs::kWith);
    const StyleRecord* measuredStyle = nullptr;
    ChunkSizes chunkSizes;
    std::int64_t chunkSize = kMaximumChunkSize;
    std::uint16_t chunkNumber = 0;
    for (std::int64_t i = from; i < to;) {
        MoveRunWalker(&walker, block->begin + i);
        StyleRecord* style = walker.style;
        std::int64_t styleEnd = to;
        if (walker.nextStyleRun) styleEnd = std::min(styleEnd, walker.nextStyleRunStart - block->begin);
        std::int64_t runEnd = styleEnd;
        if (walker.nextParagraphRun) runEnd = std::min(runEnd, walker.nextParagraphRunStart - block->begin);
        if (runEnd <= i) runEnd = styleEnd = std::min(to, i + 1);
        // A run whose style lays out as the one measured before (a tagged word in a sentence)
        // measures with the font and chunk size already installed.
        if (style && style != measuredStyle && !(measuredStyle && MayLayOutAlike(*style, *measuredStyle))) {
            if (style->procs.installFont) style->procs.installFont(doc, style, walker.font);
            chunkSize = chunkSizes.For(doc, &walker);
            measuredStyle = style;
        }
        float* chunkPositions = positions + (i - from);
        // Where the positions cannot differ, the runs after this one whose styles lay out alike (a
        // tagged word and the words around it) are measured with it: the same positions in fewer
        // calls.
        if (request.extra == 0 && request.scaledVerb == 0 && style) {
            const std::int64_t alikeEnd = AlikeRunsEnd(&walker, block, styleEnd, to);
            if (alikeEnd > styleEnd &&
                MeasuresAcrossRuns(doc, &walker, *chunkPositions, std::min(chunkSize, alikeEnd - i))) {
                styleEnd = alikeEnd;
                runEnd = walker.nextParagraphRun
                             ? std::min(styleEnd, walker.nextParagraphRunStart - block->begin)
                             : styleEnd;
                if (runEnd <= i) runEnd = std::min(to, i + 1);
            }
        }
        // Where the paragraphs do not change the positions, the style run is measured in chunks
        // across them: the same positions in far fewer calls.
        if (request.extra == 0 && request.scaledVerb == 0 && runEnd < styleEnd &&
            MeasuresAcrossRuns(doc, &walker, *chunkPositions, std::min(chunkSize, styleEnd - i)))
            runEnd = styleEnd;
        std::int64_t count = std::min(chunkSize, runEnd - i);
        const bool last = i + count >= block->Length();
        std::uint16_t* chunkClasses = classes ? classes + (i - from) : nullptr;
        if (!style || HidesStyle(doc, style) || !style->procs.measure) {
            FillZeroWidth(chunkPositions, chunkClasses, count);
        } else {
            if (request.clearForOwnProcedures && style->procs.measure != &MeasureRun) {
                request.clearForOwnProcedures = false;
                const std::int64_t rest = block->Length() - i;
                std::fill(chunkPositions + 1, chunkPositions + rest + 1, 0.0f);
                if (chunkClasses) std::fill(chunkClasses, chunkClasses + rest, std::uint16_t{0});
            }
            const std::int64_t measured = style->procs.measure(
                doc, &walker, chars + i, count, chunkNumber == 0 ? request.extra : 0, chunkPositions,
                chunkClasses, 0, block->begin + i, request.scaledVerb, last ? kLastChunk : chunkNumber);
            if (measured > 0 && measured < count) count = measured;
        }
        ++chunkNumber;
        i += count;
    }
    CloseRunWalker(&walker);
}

// The block's characters, loaded; null for an empty block. *length is the number of units the
// text really holds, never more than the block claims.
const char16_t* LoadedText(Document* doc, TextBlock* block, std::int64_t* length) {
    doc->hooks.loadBlockProc(doc, block);
    *length = 0;
    if (!block->text || block->Length() <= 0) return nullptr;
    *length = std::min(block->Length(), GetRecordCount(block->text));
    return static_cast<const char16_t*>(LockMemory(block->text));
}

void UnlockText(TextBlock* block, const char16_t* chars) {
    if (chars) UnlockMemory(block->text);
}

// Fills positions and classes (already sized to block length + 1) with the whole block. A
// stretch the port's procedure measures, or none, is written whole; only from the first stretch
// of a style with a procedure of its own are the block's positions cleared first (the style
// table is not walked for it: a tagged script holds a style per tag).
void MeasureBlock(Document* doc, TextBlock* block, MemoryRef positionsRef, MemoryRef classesRef) {
    std::int64_t length = 0;
    const char16_t* chars = LoadedText(doc, block, &length);
    MemoryLock positionsLock(positionsRef);
    MemoryLock classesLock(classesRef);
    float* positions = positionsLock.As<float>();
    std::uint16_t* classes = classesLock.As<std::uint16_t>();
    positions[0] = 0.0f;
    MeasureRequest request;
    request.clearForOwnProcedures = true;
    MeasureSpan(doc, block, chars, 0, length, positions, classes, request);
    // Units the block claims but its text does not hold take no width.
    if (length < block->Length())
        FillZeroWidth(positions + length, classes + length, block->Length() - length);
    UnlockText(block, chars);
}

void SizeForBlock(MemoryRef positions, MemoryRef classes, const TextBlock* block) {
    SetRecordCount(positions, block->Length() + 1);
    SetRecordCount(classes, block->Length() + 1);
}

float* MeasureUncached(Document* doc, TextBlock* block, MemoryRef* outPositions, MemoryRef* outClasses) {
    MemoryGlobals* memory = doc->globals->memory;
    // Not under the document's tag: ReleaseCharPositions disposes them, also after the document.
    MemoryRef positions =
        NewMemory(memory, sizeof(float), block->Length() + 1, kPositionGrowBy, ClearMode::kClear);
    MemoryRef classes = nullptr;
    const Status status = Protect(
        memory,
        [&] {
            classes = NewMemory(memory, sizeof(std::uint16_t), block->Length() + 1, kPositionGrowBy,
                                ClearMode::kClear);
            MeasureBlock(doc, block, positions, classes);
        },
        [&](const EngineFailure&) {
            DisposeMemoryIfAny(positions);
            DisposeMemoryIfAny(classes);
        });
    if (status != kNoFailure) RaiseFailure(memory, status, nullptr);
    UncachedMeasurements().emplace_back(positions, classes);
    if (outPositions) *outPositions = positions;
    if (outClasses) *outClasses = classes;
    return static_cast<float*>(LockMemory(positions));
}

bool ReleaseUncached(MemoryRef positions) {
    auto& measurements = UncachedMeasurements();
    auto found = std::find_if(measurements.begin(), measurements.end(),
                              [&](const auto& pair) { return pair.first == positions; });
    if (found == measurements.end()) return false;
    UnlockMemory(found->first);
    DisposeMemory(found->first);
    DisposeMemoryIfAny(found->second);
    measurements.erase(found);
    return true;
}

// The lock CacheEntryFor raised, lowered again when an update is done with the entry.
class EntryUse {
public:
    EntryUse(Document* doc, std::int64_t index) : mEntry(Entries(doc)[index]) {}
    ~EntryUse() {
        if (mEntry.useCount > 0) --mEntry.useCount;
    }
    EntryUse(const EntryUse&) = delete;
    EntryUse& operator=(const EntryUse&) = delete;
    BlockCacheEntry& Entry() { return mEntry; }

private:
    BlockCacheEntry& mEntry;
};

// Whether the unit inserted at index continues the cluster before it (its class is kCharIgnorable).
bool ContinuesCluster(Document* doc, const TextBlock* block, const char16_t* chars, std::int64_t length,
                      std::int64_t index) {
    RunWalker walker;
    OpenRunWalker(doc->self, block->begin + index, &walker, WalkerParagraphs::kWithout);
    const StyleRecord* style = walker.style;
    const std::uint32_t bits =
        style->procs.charInfo
            ? style->procs.charInfo(doc, &walker, chars, block->begin, length, index, kCharIgnorable)
            : 0;
    CloseRunWalker(&walker);
    return (bits & kCharIgnorable) != 0;
}

// The cached measures of one block while an edit is followed: the entry, its positions and
// classes, and the block length they were measured for.
struct CachedSpan {
    BlockCacheEntry& entry;
    MemoryRef positions;
    MemoryRef classes;
    std::int64_t length;
};

// Moves positions[from] through positions[through] by shift.
void ShiftPositions(float* positions, std::int64_t from, std::int64_t through, float shift) {
    for (std::int64_t i = from; i <= through; ++i) positions[i] += shift;
}

// count units were inserted at index: measures only them and moves the later positions by the
// width they take (the new position after them minus the one that stood at index), so the later
// positions are those a measurement of the whole block gives; a shift cut to whole units would
// lose a fraction on every insertion and move the later text left a little each time. False when
// the entry must go instead (the block does not hold them, or the first of them continues the
// cluster before it).
bool InsertPositions(Document* doc, TextBlock* block, CachedSpan& span, std::int64_t index,
                     std::int64_t count) {
    if (block->Length() != span.length + count) return false;
    std::int64_t length = 0;
    const char16_t* chars = LoadedText(doc, block, &length);
    if (!chars || length != block->Length() || ContinuesCluster(doc, block, chars, length, index)) {
        UnlockText(block, chars);
        return false;
    }
    float oldPosition = 0.0f;
    GetRecord(span.positions, index, &oldPosition);
    InsertRecords(span.positions, index, count);
    InsertRecords(span.classes, index, count);
    span.entry.end += count;
    float* positions = static_cast<float*>(GetRecordPointer(span.positions, 0, false));
    std::uint16_t* classes = static_cast<std::uint16_t*>(GetRecordPointer(span.classes, 0, false));
    positions[index] = oldPosition;
    MeasureSpan(doc, block, chars, index, index + count, positions + index, classes + index,
                MeasureRequest{});
    ShiftPositions(positions, index + count + 1, length, positions[index + count] - oldPosition);
    UnlockMemory(span.positions);
    UnlockMemory(span.classes);
    UnlockText(block, chars);
    return true;
}

// count units were removed at index: drops their positions and moves the later ones back by the
// removed width.
void DeletePositions(CachedSpan& span, std::int64_t index, std::int64_t count) {
    float before = 0.0f;
    GetRecord(span.positions, index, &before);
    DeleteRecords(span.positions, index, count);
    DeleteRecords(span.classes, index, count);
    span.entry.end -= count;
    MemoryLock lock(span.positions);
    float* positions = lock.As<float>();
    ShiftPositions(positions, index, span.length - count, before - positions[index]);
}

// The entry of the block follows an edit of delta units at index (delta > 0 inserted, < 0
// removed), or goes when it does not match the block.
void FollowEdit(Document* doc, TextBlock* block, std::int64_t index, std::int64_t delta) {
    std::int64_t entryIndex = -1;
    MemoryRef classes = nullptr;
    MemoryRef positions =
        CacheEntryFor(doc, block, &entryIndex, &classes, CacheLookup::kLookupOnly, CacheMatch::kUnlockedOnly);
    if (!positions) return;
    EntryUse use(doc, entryIndex);
    CachedSpan span{use.Entry(), positions, classes, use.Entry().end - use.Entry().start};
    // The entry of an empty block keeps nothing worth extending: it goes, and the block is
    // measured whole when it is next laid out, so that a text filled before it is ever shown (a
    // body read from a file) measures nothing insertion by insertion.
    if (delta > 0 && span.length == 0) {
        FreeEntry(span.entry);
        return;
    }
    // The entry holds one position and one class per unit before the edit and one more at the
    // end, and the edit lies inside it.
    const std::int64_t removed = delta < 0 ? -delta : 0;
    const bool matches = index >= 0 && index + removed <= span.length &&
                         GetRecordCount(positions) == span.length + 1 &&
                         GetRecordCount(classes) == span.length + 1;
    if (matches && removed > 0) {
        DeletePositions(span, index, removed);
    } else if (!matches || !InsertPositions(doc, block, span, index, delta)) {
        FreeEntry(span.entry);
    }
}

}  // namespace

std::int64_t ChunkSizeForWidth(double wWidth) {
    std::int64_t width = std::isfinite(wWidth) ? static_cast<std::int64_t>(std::clamp(wWidth, 0.0, 1e9)) : 0;
    width = std::max(width, kMinimumChunkWidth);
    return std::clamp<std::int64_t>(kChunkBudget / width, 1, kMaximumChunkSize);
}

std::int64_t MeasureChunkSize(Document* doc, RunWalker* walker) {
    const StyleRecord* style = walker->style;
    if (!style || !style->procs.measure) return kMaximumChunkSize;
    static const char16_t kWideLetter = u'W';
    float positions[2] = {0.0f, 0.0f};
    style->procs.measure(doc, walker, &kWideLetter, 1, 0, positions, nullptr, 0, -1, 0, 0);
    return ChunkSizeForWidth(static_cast<double>(positions[1]) - positions[0]);
}

MemoryRef CacheEntryFor(Document* doc, const TextBlock* block, std::int64_t* outIndex, MemoryRef* outClasses,
                        CacheLookup lookup, CacheMatch match) {
    std::int64_t index = FindEntry(doc, block);
    if (index >= 0 && match == CacheMatch::kUnlockedOnly && Entries(doc)[index].useCount != 0) return nullptr;
    if (index < 0 && lookup == CacheLookup::kClaim) index = ClaimEntry(doc, block);
    if (index < 0) return nullptr;
    BlockCacheEntry& entry = Entries(doc)[index];
    HandOut(doc, entry);
    if (outIndex) *outIndex = index;
    if (outClasses) *outClasses = entry.classes;
    return entry.positions;
}

float* GetCharPositions(Document* doc, TextBlock* block, MemoryRef* outPositions, MemoryRef* outClasses) {
    std::int64_t index = FindEntry(doc, block);
    const bool hit = index >= 0;
    if (!hit) index = ClaimEntry(doc, block);
    if (index < 0) return MeasureUncached(doc, block, outPositions, outClasses);
    BlockCacheEntry& entry = Entries(doc)[index];
    if (!hit || !EntryIsCurrent(entry, block)) {
        entry.end = block->end;
        const Status status = Protect(
            doc->globals->memory,
            [&] {
                SizeForBlock(entry.positions, entry.classes, block);
                MeasureBlock(doc, block, entry.positions, entry.classes);
            },
            [&](const EngineFailure&) { FreeEntry(entry); });
        if (status != kNoFailure) RaiseFailure(doc->globals->memory, status, nullptr);
    }
    HandOut(doc, entry);
    if (outPositions) *outPositions = entry.positions;
    if (outClasses) *outClasses = entry.classes;
    return static_cast<float*>(LockMemory(entry.positions));
}

void ReleaseCharPositions(Document* doc, MemoryRef positions) {
    if (!positions) return;
    for (std::int64_t i = 0; i < kBlockCacheCount; ++i) {
        BlockCacheEntry& entry = Entries(doc)[i];
        if (entry.positions != positions) continue;
        if (entry.useCount > 0) --entry.useCount;
        if (GetLockCount(positions) > 0) UnlockMemory(positions);
        return;
    }
    if (!ReleaseUncached(positions) && GetLockCount(positions) > 0) UnlockMemory(positions);
}

void InvalidateCacheEntry(Document* doc, std::int64_t index) {
    if (index < 0 || index >= kBlockCacheCount) return;
    FreeEntry(Entries(doc)[index]);
}

void InvalidateDocumentCache(Document* doc) {
    for (std::int64_t i = 0; i < kBlockCacheCount; ++i) {
        BlockCacheEntry& entry = Entries(doc)[i];
        if (entry.start >= 0 && entry.tag == doc->memoryTag) FreeEntry(entry);
    }
}

void InvalidateBlockCache(Document* doc, const TextBlock* block) {
    for (std::int64_t i = 0; i < kBlockCacheCount; ++i) {
        if (HoldsBlock(Entries(doc)[i], doc, block)) FreeEntry(Entries(doc)[i]);
    }
}

void UpdatePositionsAfterInsert(Document* doc, TextBlock* block, std::int64_t index, std::int64_t count) {
    if (count > 0) FollowEdit(doc, block, index, count);
}

void UpdatePositionsAfterDelete(Document* doc, TextBlock* block, std::int64_t index, std::int64_t count) {
    if (count > 0) FollowEdit(doc, block, index, -count);
}

MemoryRef MeasureCharacters(Document* doc, TextBlock* block, const SelectionPoint* point, std::int64_t count,
                            std::int16_t scaledVerb, Fixed extra) {
    const std::int64_t from =
        std::clamp<std::int64_t>(point ? point->offset - block->begin : 0, 0, block->Length());
    count = std::clamp<std::int64_t>(count, 0, block->Length() - from);
    MemoryRef positionsRef = NewTaggedClearedMemory(doc->globals->memory, sizeof(float), count + 1,
                                                    kPositionGrowBy, doc->memoryTag);
    std::int64_t length = 0;
    const char16_t* chars = LoadedText(doc, block, &length);
    {
        MemoryLock lock(positionsRef);
        float* positions = lock.As<float>();
        const std::int64_t to = std::clamp(length, from, from + count);
        MeasureSpan(doc, block, chars, from, to, positions, nullptr, MeasureRequest{extra, scaledVerb});
        // Units the block claims but its text does not hold take no width.
        FillZeroWidth(positions + (to - from), nullptr, from + count - to);
    }
    UnlockText(block, chars);
    return positionsRef;
}

void FillZeroWidth(float* positions, std::uint16_t* classes, std::int64_t count) {
    if (count <= 0) return;
    std::fill(positions + 1, positions + count + 1, positions[0]);
    if (classes) std::fill(classes, classes + count, std::uint16_t{0});
}

}  // namespace TextEngine
