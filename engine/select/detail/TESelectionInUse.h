#pragma once
// How many points of a document's selection list are in use: two per selected range, or the
// caret's one point. The stored range count is checked against the list, so a damaged count
// never reaches past the records.

#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"

#include <algorithm>
#include <cstdint>

namespace TextEngine::detail {

inline std::int64_t SelectionPointsInUse(const Document* doc) {
    if (!doc->selection) return 0;
    const std::int64_t held = GetRecordCount(doc->selection);
    const std::int64_t ranges = doc->selectionRangeCount;
    if (ranges <= 0) return std::min<std::int64_t>(1, held);
    // A count larger than the list holds is cut to the whole ranges it does hold.
    const std::int64_t points = ranges >= held / 2 ? held - held % 2 : 2 * ranges;
    return points > 0 ? points : std::min<std::int64_t>(1, held);
}

}  // namespace TextEngine::detail
