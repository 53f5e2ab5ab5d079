/*
 * Maps a drop offset from the text before a removal to the text after it.
 */
#include "FolioText/Display/KVSelectionMove.h"

#include <algorithm>

namespace KVSelectionMove {

std::optional<int> DropOffsetAfterRemoval(const KVGenericRange<int>& dragged,
                                          const KVGenericRange<int>& removed, int dropOffset) {
    if (dragged.start <= dropOffset && dropOffset <= dragged.end) return std::nullopt;
    // With 5 to 9 removed, a drop at 12 gives 4 and lands at 8; one at 3 gives 0.
    const int removedBefore = std::clamp(dropOffset, removed.start, removed.end) - removed.start;
    return dropOffset - removedBefore;
}

}  // namespace KVSelectionMove
