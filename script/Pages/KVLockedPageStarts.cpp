/*
 * Answers page-start queries by scanning the manager's runs in order, and hands edits to its
 * ShiftOffsets. Both scans stop early, so they need the set offsets to ascend.
 */
#include "script/Pages/KVLockedPageStarts.h"

#include <algorithm>
#include <limits>

#include "script/Pages/KVLockedPageMgr.h"

namespace KVLockedPageStarts {

std::int64_t NextLockedBreak(const KVLockedPageMgr& pages, std::int64_t after, std::int64_t begin,
                             std::int64_t end) {
    const KVLockedPageMgr::Runs& runs = pages.GetPageRuns();
    // Run 0 is left out. With starts 0, 100 and 250, after 100, begin 50 and end 200, 100 is
    // skipped and 250 gives -1.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const std::int64_t start = runs[i].GetOffset();
        if (start == KVPageRun::kRemoved || start <= after) continue;
        if (start >= end) return -1;
        if (start >= begin) return start;
    }
    return -1;
}

bool IsLockedPageStart(const KVLockedPageMgr& pages, std::int64_t offset) {
    for (const KVPageRun& run : pages.GetPageRuns()) {
        if (run.GetOffset() == offset) return true;
        // A removed run holds -1, so it never ends the search for an offset from 0 up.
        if (run.GetOffset() > offset) return false;
    }
    return false;
}

void ShiftPages(KVLockedPageMgr& pages, std::int64_t delta, std::int64_t position) {
    constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
    // Clamping first keeps a 64-bit value beyond the int range from turning into an unrelated
    // small number in the cast.
    pages.ShiftOffsets(static_cast<int>(std::clamp(delta, kLow, kHigh)),
                       static_cast<int>(std::clamp(position, kLow, kHigh)));
}

}  // namespace KVLockedPageStarts
