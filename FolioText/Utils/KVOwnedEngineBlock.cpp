/*
 * Makes engine blocks in a document's memory and hands each to an owner that disposes of it.
 */
#include "FolioText/Utils/KVOwnedEngineBlock.h"

#include "engine/text/TETextQueries.h"

namespace KVFolioUtils {

KVOwnedEngineBlock KVOwnedEngineBlock::RangeList(TextEngine::MemoryRef document,
                                                 const TextEngine::OffsetRange& range) {
    // The owner can be neither copied nor moved, so it is returned as a temporary that is built
    // directly in the caller's object.
    return KVOwnedEngineBlock(TextEngine::NewRangeList(document, {range}));
}

KVOwnedEngineBlock KVOwnedEngineBlock::EmptyBlock(TextEngine::MemoryRef document) {
    return KVOwnedEngineBlock(TextEngine::NewMemory(TextEngine::GetMemoryGlobals(document), 1, 0, 0,
                                                    TextEngine::ClearMode::kClear));
}

}  // namespace KVFolioUtils
