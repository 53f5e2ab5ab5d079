#include "script/Pages/KVLockedPageStarts.h"

#include <algorithm>
#include <limits>

#include "script/Pages/KVLockedPageMgr.h"

namespace KVLockedPageStarts {

std::int64_t NextLockedBreak(const KVLockedPageMgr& pages, std::int64_t after, std::int64_t begin,
                             std::int64_t end) {
    const KVLockedPageMgr::Runs& runs = pages.GetPageRuns();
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
        if (run.GetOffset() > offset) return false;
    }
    return false;
}

void ShiftPages(KVLockedPageMgr& pages, std::int64_t delta, std::int64_t position) {
    KVLockedPageMgr::Runs runs = pages.GetPageRuns();
    for (KVPageRun& run : runs) {
        const std::int64_t start = run.GetOffset();
        if (start == KVPageRun::kRemoved || start <= position) continue;
        std::int64_t moved = start + delta;
        if (delta < 0 && start < position - delta) moved = position;
        // A start read from a damaged file may lie near the limit: it stays in range.
        run.SetOffset(static_cast<std::int32_t>(
            std::min<std::int64_t>(moved, std::numeric_limits<std::int32_t>::max())));
    }
    pages.SetPageRuns(runs);
}

}  // namespace KVLockedPageStarts
