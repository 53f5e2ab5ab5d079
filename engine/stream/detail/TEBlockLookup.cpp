/*
 * Runs a lower-bound search on begin while the block table is locked, and answers an index that
 * stays usable after the unlock.
 */
#include "engine/stream/detail/TEBlockLookup.h"

#include "engine/text/TETextBlock.h"

#include <algorithm>

namespace TextEngine::detail {

std::int64_t FirstBlockStartingAt(MemoryRef blocks, std::int64_t begin) {
    if (blocks == nullptr) return -1;
    MemoryLock lock(blocks);
    const auto* first = lock.As<const TextBlock>();
    const auto* last = first + GetRecordCount(blocks);
    const auto* found = std::lower_bound(
        first, last, begin, [](const TextBlock& block, std::int64_t offset) { return block.begin < offset; });
    // With begins 0, 5 and 9, a search for 7 stops at 9 and gives -1.
    return found != last && found->begin == begin ? found - first : -1;
}

}  // namespace TextEngine::detail
