#pragma once
// The style table's records by a key of their comparison set, for a batch of format changes
// that adds and drops many records: finding the record equal to a style then costs the records of
// one key, not the whole table. An untagged record's key is the hash of its comparison set; a
// tagged record's is made of its tag number and the few fields that tell formats apart most
// often, so that the thousands of styles a tagged text makes (one for each tag number, most of
// them new) are not hashed whole when looked up and when the lookup is built. The answer is always the
// linear search's: the lowest index of an equal record.

#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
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
    // takes the key Find worked out instead of a second one.
    void Appended(MemoryRef table, std::int64_t index, const StyleRecord* asked = nullptr);
    // A record was changed in place: the lookup is rebuilt at its next use.
    void Invalidate() { mCount = -1; }
    // The removal was applied to the table: the hashes of the kept records move with them.
    void Removed(const RecordRemoval& removal);

private:
    // The key of a record: records EqualStyles finds equal have the same key.
    static std::uint64_t KeyOf(const StyleRecord& style);
    // One slot of the open-addressed index: a key and the lowest record index that has it.
    struct Slot {
        std::uint64_t hash = 0;
        std::int32_t first = -1;  // -1: the slot is free
    };

    void Rebuild(MemoryRef table);
    // The index made again from the hashes (after records went, or when it fills).
    void Reindex();
    // Notes record index, of the hash, in the index: the first record of its hash keeps the slot.
    void Index(std::uint64_t hash, std::int32_t index);
    // The lowest record index of the hash, -1 for a hash no record has.
    std::int32_t FirstOf(std::uint64_t hash) const;

    // The hash of each record, and an index from each hash to its first record: a style whose
    // hash no record has (a new format) is answered at once; the others compare the records from
    // the first of their hash on. Appending takes no allocation but the index's doubling.
    std::vector<std::uint64_t> mHashes;
    std::vector<Slot> mSlots;  // a power of two, at most half full
    std::size_t mUsed = 0;
    MemoryRef mTable = nullptr;
    std::int64_t mCount = -1;  // the table's count the lookup knows; -1 to rebuild
    // The style Find was asked for last, and its hash.
    const StyleRecord* mAsked = nullptr;
    std::uint64_t mAskedHash = 0;
};

}  // namespace TextEngine
