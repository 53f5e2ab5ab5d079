#pragma once
// Removing many unused records of a style or paragraph table in one step. Removing them one at a
// time, from the last, moves the table's tail and renumbers every run list once per record; a
// removal plan compacts the table once and renumbers each list once, with the same result.

#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <vector>

namespace TextEngine {

class RecordRemoval {
public:
    // removed: the indexes of the records to remove, ascending, each below oldCount (the
    // table's count before the removal).
    RecordRemoval(std::vector<std::int64_t> removed, std::int64_t oldCount);

    bool IsEmpty() const { return mRemoved.empty(); }
    std::int64_t NewCount() const { return mOldCount - static_cast<std::int64_t>(mRemoved.size()); }
    bool IsRemoved(std::int64_t index) const;
    // Whether every removed record lay at the table's end (no kept record moves).
    bool IsTrailing() const { return mTrailing == static_cast<std::int64_t>(mRemoved.size()); }
    // A reference to index after the removal: lowered by the removed records before it (negative
    // indexes stay). A reference to a removed record then names the record that followed it.
    std::int64_t Lowered(std::int64_t index) const;
    // A small-capitals companion reference: one to a removed record becomes 0, others are lowered.
    std::int64_t LoweredCompanion(std::int64_t index) const;
    // The run list renumbered as RenumberRuns after each removal would leave it (one removing the
    // table's last record renumbers nothing). Answers whether a run named a removed record or was
    // held to the new count.
    bool RenumberRuns(MemoryRef runs) const;
    // Moves the kept records of table (whose count is oldCount) together and sets its count.
    void CompactTable(MemoryRef table) const;

private:
    std::vector<std::int64_t> mRemoved;
    std::int64_t mOldCount;
    // Removed records at the table's end (removed as its last record, renumbering no run).
    std::int64_t mTrailing = 0;
};

}  // namespace TextEngine
