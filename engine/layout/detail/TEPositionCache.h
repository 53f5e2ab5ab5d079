#pragma once
// Character positions of text blocks and their cache. Positions are measured through the
// measuring procedure of each run's style and kept for up to three blocks (for all documents
// together) in the engine globals, keyed by the document's memory tag and the block's start; an
// insertion or deletion updates a cached block in place instead of measuring it again.
//
// Positions are 32-bit floats, count + 1 per block: position i is the left edge of character i
// relative to the block's first character, position 0 is 0. Each character also gets a 16-bit
// class word from the measuring procedure. Main thread only.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct RunWalker;
struct SelectionPoint;
struct TextBlock;

inline constexpr std::int64_t kChunkBudget = 32500;  // divided by the width of "W"
inline constexpr std::int64_t kMaximumChunkSize = 4096;
inline constexpr std::int64_t kMinimumChunkWidth = 6;  // narrower "W"s count as this wide
inline constexpr std::int16_t kPositionCachePurgePriority = 224;
inline constexpr std::int16_t kPositionGrowBy = 16;
inline constexpr std::uint16_t kLastChunk = 0xFFFF;  // the chunk number of a block's last chunk

// Characters per measuring call for a font whose "W" is wWidth wide (truncated to whole units).
std::int64_t ChunkSizeForWidth(double wWidth);

// Characters per measuring call for the font of the walker's style: the style's font must be
// installed. Measures "W" with the style's measuring procedure.
std::int64_t MeasureChunkSize(Document* doc, RunWalker* walker);

// The positions of the block's characters, locked: from the cache when an entry holds the block,
// else measured into a free or unlocked entry. When every entry is locked the block is measured
// into references of its own that ReleaseCharPositions disposes. outClasses (may be null) gets
// the class words' reference (block length + 1 records, not locked). Loads the block's text.
// Release every call with ReleaseCharPositions.
float* GetCharPositions(Document* doc, TextBlock* block, MemoryRef* outPositions, MemoryRef* outClasses);

// Unlocks positions from GetCharPositions and lowers its entry's lock count.
void ReleaseCharPositions(Document* doc, MemoryRef positions);

enum class CacheLookup : bool { kClaim = false, kLookupOnly = true };
enum class CacheMatch : bool { kAnyEntry = false, kUnlockedOnly = true };

// The positions reference of the entry that holds the block (with kUnlockedOnly only an entry
// whose lock count is 0), its lock count raised; otherwise, unless kLookupOnly, the first free
// entry or else the first unlocked one is claimed for the block (its old contents are not
// valid: the caller fills it). Null when none matches or can be claimed. outIndex and outClasses
// may be null.
MemoryRef CacheEntryFor(Document* doc, const TextBlock* block, std::int64_t* outIndex, MemoryRef* outClasses,
                        CacheLookup lookup, CacheMatch match);

// Entry index becomes free (start -1, tag and lock count 0). Out-of-range indexes do nothing.
void InvalidateCacheEntry(Document* doc, std::int64_t index);
// Frees every entry of the document.
void InvalidateDocumentCache(Document* doc);
// Frees the entries of one block of the document.
void InvalidateBlockCache(Document* doc, const TextBlock* block);

// After count units were inserted into the block's text at index (relative to the block), once
// the block's end includes them: a cached, unlocked entry of the block measures only the new
// units and moves the later positions by the width they take. An inserted unit that continues a
// cluster, or an entry that does not match the block, frees the entry instead.
void UpdatePositionsAfterInsert(Document* doc, TextBlock* block, std::int64_t index, std::int64_t count);

// After count units were removed from the block at index: a cached, unlocked entry drops their
// positions and moves the later ones back by the removed width.
void UpdatePositionsAfterDelete(Document* doc, TextBlock* block, std::int64_t index, std::int64_t count);

// A new reference of count + 1 positions for the count units at the point's offset (clamped to
// the block): position 0 is 0. scaledVerb goes to the measuring procedure (0 unscaled, 1 scaled);
// extra is the justification extra (16.16 points) spread over the spaces. The caller disposes it.
MemoryRef MeasureCharacters(Document* doc, TextBlock* block, const SelectionPoint* point, std::int64_t count,
                            std::int16_t scaledVerb, Fixed extra);

// Zero width: positions 1..count take the value of position 0; the count class words (if any)
// are zeroed.
void FillZeroWidth(float* positions, std::uint16_t* classes, std::int64_t count);

}  // namespace TextEngine
