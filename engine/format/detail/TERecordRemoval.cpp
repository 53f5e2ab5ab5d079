#include "engine/format/detail/TERecordRemoval.h"

#include "engine/format/TERecords.h"
#include "engine/format/detail/TERunList.h"
#include "engine/format/detail/TERuns.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace TextEngine {

RecordRemoval::RecordRemoval(std::vector<std::int64_t> removed, std::int64_t oldCount)
    : mRemoved(std::move(removed)), mOldCount(oldCount) {
    for (std::int64_t i = oldCount - 1; i >= 0 && IsRemoved(i); --i) ++mTrailing;
}

bool RecordRemoval::IsRemoved(std::int64_t index) const {
    return std::binary_search(mRemoved.begin(), mRemoved.end(), index);
}

std::int64_t RecordRemoval::Lowered(std::int64_t index) const {
    if (index < 0 || mRemoved.empty()) return index;
    return index - (std::lower_bound(mRemoved.begin(), mRemoved.end(), index) - mRemoved.begin());
}

std::int64_t RecordRemoval::LoweredCompanion(std::int64_t index) const {
    return IsRemoved(index) ? 0 : Lowered(index);
}

bool RecordRemoval::RenumberRuns(MemoryRef runs) const {
    // Only the removals with a kept record after them renumber: the count they start from is the
    // table's without its trailing removals, and an index at or past it is held to the new count.
    const auto renumbering = static_cast<std::int64_t>(mRemoved.size()) - mTrailing;
    if (renumbering == 0) return false;
    const std::int64_t startCount = mOldCount - mTrailing;
    const std::int64_t newCount = NewCount();
    // Each index's new place and whether it goes, made once, so that a run reads them instead of
    // searching the removals twice.
    std::vector<std::uint16_t> lowered(static_cast<std::size_t>(startCount));
    std::vector<std::uint8_t> gone(static_cast<std::size_t>(startCount), 0);
    std::size_t next = 0;
    for (std::int64_t i = 0; i < startCount; ++i) {
        lowered[static_cast<std::size_t>(i)] =
            static_cast<std::uint16_t>(i - static_cast<std::int64_t>(next));
        if (next < mRemoved.size() && mRemoved[next] == i) {
            gone[static_cast<std::size_t>(i)] = 1;
            ++next;
        }
    }
    return RenumberRunRecords(runs, [&](std::uint16_t& index) {
        if (index >= startCount) {
            index = static_cast<std::uint16_t>(newCount - 1);
            return true;
        }
        const bool merged = gone[index] != 0;
        index = lowered[index];
        return merged;
    });
}

void RecordRemoval::CompactTable(MemoryRef table) const {
    if (mRemoved.empty()) return;
    {
        MemoryLock lock(table);
        auto* bytes = static_cast<std::uint8_t*>(lock.Data());
        const auto size = static_cast<std::size_t>(GetRecordSize(table));
        std::int64_t kept = mRemoved.front();
        for (std::size_t r = 0; r < mRemoved.size(); ++r) {
            const std::int64_t from = mRemoved[r] + 1;
            const std::int64_t to = r + 1 < mRemoved.size() ? mRemoved[r + 1] : mOldCount;
            if (to > from)
                std::memmove(bytes + kept * size, bytes + from * size,
                             static_cast<std::size_t>(to - from) * size);
            kept += to - from;
        }
    }
    SetRecordCount(table, NewCount());
}

}  // namespace TextEngine
