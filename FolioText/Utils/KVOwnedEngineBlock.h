#pragma once
// KVOwnedEngineBlock: an engine memory block that a text-object operation makes for one call.

#include <vector>

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

namespace KVFolioUtils {

// Owns one engine memory block (may be null) and disposes of it when it ends.
class KVOwnedEngineBlock {
public:
    explicit KVOwnedEngineBlock(TextEngine::MemoryRef block) : mBlock(block) {}
    KVOwnedEngineBlock(const KVOwnedEngineBlock&) = delete;
    KVOwnedEngineBlock& operator=(const KVOwnedEngineBlock&) = delete;
    ~KVOwnedEngineBlock() { TextEngine::DisposeMemoryIfAny(mBlock); }

    // A list of one {start, end} range in the document's memory, as the engine's range queries take.
    static KVOwnedEngineBlock RangeList(TextEngine::MemoryRef document, const TextEngine::OffsetRange& range);
    // An empty block of the document's memory, for an engine query to fill.
    static KVOwnedEngineBlock EmptyBlock(TextEngine::MemoryRef document);

    TextEngine::MemoryRef Get() const { return mBlock; }

private:
    TextEngine::MemoryRef mBlock;
};

}  // namespace KVFolioUtils
