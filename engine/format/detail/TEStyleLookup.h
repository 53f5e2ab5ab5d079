#pragma once
// The style table's records by the hash of their comparison set, for a batch of format changes
// that adds and drops many records: finding the record equal to a style then costs the records of
// one hash, not the whole table. The answer is always the linear search's: the lowest index of an
// equal record.

#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace TextEngine {

class RecordRemoval;

class StyleLookup {
public:
    // The lowest index of a record of table equal to style; -1 when none. The lookup is rebuilt
    // from table first when it may not know the table as it is.
    std::int64_t Find(MemoryRef table, const StyleRecord& style);
    // Record index was appended to table. `asked`, when given, is the style Find was asked for
    // (unchanged since): when Find was asked for it last and the record equals it, the record
    // takes the hash Find worked out instead of a second one.
    void Appended(MemoryRef table, std::int64_t index, const StyleRecord* asked = nullptr);
    // A record was changed in place: the lookup is rebuilt at its next use.
    void Invalidate() { mCount = -1; }
    // The removal was applied to the table: the hashes of the kept records move with them.
    void Removed(const RecordRemoval& removal);

private:
    void Rebuild(MemoryRef table);

    // How many records have each hash, and the hash of each record: a style whose hash no record
    // has (a new format) is answered at once; the others scan the hashes, not the records.
    std::unordered_map<std::uint64_t, std::int32_t> mCounts;
    std::vector<std::uint64_t> mHashes;
    MemoryRef mTable = nullptr;
    std::int64_t mCount = -1;  // the table's count the lookup knows; -1 to rebuild
    // The style Find was asked for last, and its hash.
    const StyleRecord* mAsked = nullptr;
    std::uint64_t mAskedHash = 0;
};

}  // namespace TextEngine
