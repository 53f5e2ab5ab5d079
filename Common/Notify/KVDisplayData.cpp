#include "Common/Notify/KVDisplayData.h"

#include <iterator>

namespace {

// Steps the iterator one area in the direction, wrapping round the table.
KVDisplayDataTable::const_iterator Step(const KVDisplayDataTable& areas,
                                        KVDisplayDataTable::const_iterator it, KVFocusDirection direction) {
    if (direction == KVFocusDirection::kForward) {
        ++it;
        return it == areas.end() ? areas.begin() : it;
    }
    if (it == areas.begin()) it = areas.end();
    return std::prev(it);
}

}  // namespace

std::optional<std::int32_t> KVFindNextFocusArea(const KVDisplayDataTable& areas,
                                                std::optional<std::int32_t> current,
                                                KVFocusDirection direction) {
    if (areas.empty()) return std::nullopt;
    auto it = current ? areas.find(*current) : areas.end();
    if (it == areas.end()) {
        // No focused area yet: start just before the first area of the walk.
        it = direction == KVFocusDirection::kForward ? std::prev(areas.end()) : areas.begin();
    }
    const auto start = it;
    do {
        it = Step(areas, it, direction);
        if (it->second.CanTakeFocus()) return it->second.GetAreaIndex();
    } while (it != start);
    return std::nullopt;
}
