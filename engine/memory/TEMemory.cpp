/*
 * Makes, tags, locks and frees memory blocks whose references sit in a growing master table. A new
 * block passes from PortNewBlock through FillNewHeader to RegisterMemory, which enters it in the
 * table and the tag index; DisposeMemory undoes these steps. The header's slot number, the table,
 * the tag index, firstFree and bytesInUse describe the same blocks and must change together. When
 * an allocation fails, RecoverMemory gives up the reserve and purges, then the caller tries again.
 * InitMemoryManager has to run first, since the table and index exist only from then until
 * ShutdownMemoryManager.
 */
#include "engine/memory/TEMemory.h"

#include "engine/core/TEFailure.h"
#include "engine/memory/detail/TEMemoryInternal.h"
#include "engine/memory/detail/TETagIndex.h"
#include "engine/port/detail/TEPortMemory.h"

#include <cstring>
#include <limits>
#include <vector>

// The manager proper: globals, the master table, making and disposing blocks, tags and locks.

namespace TextEngine {

using detail::Data, detail::Header, detail::IsPurged, detail::kHeaderBytes;

namespace {

Handle* TableHandle(MemoryGlobals* globals) {
    return static_cast<Handle*>(globals->masterTable);
}

// Adds 2,048 zeroed bytes (256 slots) to a full master table.
void GrowMasterTable(MemoryGlobals* globals) {
    Handle* table = TableHandle(globals);
    const std::int64_t oldBytes = table->size;
    // A failed resize leaves oldBytes valid for the next try. RecoverMemory raises a failure once
    // the reserve is gone or purging fails, which is the other way out of this loop.
    while (!PortResizeBlock(table, oldBytes + kMasterTableStep)) {
        detail::RecoverMemory(globals, kMasterTableStep, nullptr);
    }
    // Walks over the table take any nonzero slot for a live reference, so the new part must be
    // zeroed before it counts as slots.
    std::memset(static_cast<std::uint8_t*>(table->block) + oldBytes, 0, kMasterTableStep);
    globals->masterTableBytes = table->size;
    globals->bytesInUse += kMasterTableStep;
    // The old table was full, so the first new slot is the lowest free one: 2,048 old bytes of
    // 8-byte references hold slots 0 to 255, which gives 256.
    globals->firstFree = oldBytes / static_cast<std::int64_t>(sizeof(MemoryRef));
    detail::RemakeReserve(globals);
}

// Stores ref at the lowest free slot known and moves firstFree to the next empty slot above it.
void RegisterMemory(MemoryGlobals* globals, MemoryRef ref) {
    // A negative firstFree means that no slot is empty. Growing may move the table, so the slot
    // pointer is fetched only afterwards.
    if (globals->firstFree < 0) GrowMasterTable(globals);
    MemoryRef* slots = detail::MasterSlots(globals);
    const std::int64_t slotCount = detail::MasterSlotCount(globals);
    const std::int64_t slot = globals->firstFree;
    slots[slot] = ref;
    Header(ref)->masterIndex = slot;
    globals->tagIndex->Add(Header(ref)->tag, slot);
    // No slot below firstFree is empty, so the search can start just above it. With slots 0 to 2
    // and 4 taken, a block goes into slot 3 and firstFree becomes 5.
    std::int64_t next = slot + 1;
    while (next < slotCount && slots[next]) ++next;
    globals->firstFree = next < slotCount ? next : -1;
}

void FillNewHeader(MemoryGlobals* globals, MemoryRef ref, std::int16_t recordSize, std::int64_t count,
                   std::int16_t growBy) {
    BlockHeader* header = Header(ref);
    header->recordSize = recordSize;
    header->growBy = growBy;
    header->count = count;
    // Must agree with the size NewMemory asked for: a count of 10 with a growBy of 4 gives room
    // for 14 records, of which 10 are in use.
    header->allocated = count + growBy;
    // Stays -1 until RegisterMemory assigns a slot, so CheckedSlot rejects a block that is not yet
    // in the table.
    header->masterIndex = -1;
    header->lockCount = 0;
    header->purgeState = kPurgeDefaultPriority;
    header->tag = static_cast<std::uint64_t>(globals->currentTag);
    header->useCount = 0;
    header->globals = globals;
}

// The slot of a live reference; a reference the table does not hold is a caller's fault.
std::int64_t CheckedSlot(MemoryGlobals* globals, MemoryRef ref) {
    // The header names the slot and the slot must name the same reference, so a block is found
    // without searching the table and a mismatch is caught before anything changes.
    const std::int64_t slot = Header(ref)->masterIndex;
    KV_ASSERT(slot >= 0 && slot < detail::MasterSlotCount(globals) &&
              detail::MasterSlots(globals)[slot] == ref);
    return slot;
}

// Runs fn on every live reference carrying tag (0: every reference), lowest slot first.
template <class Fn>
void ForEachTagged(MemoryGlobals* globals, std::uint64_t tag, Fn fn) {
    // The table is read again on each step: fn may dispose blocks (and so call purge procedures).
    if (tag == 0) {
        for (std::int64_t slot = 0; slot < detail::MasterSlotCount(globals); ++slot)
            if (MemoryRef ref = detail::MasterSlots(globals)[slot]) fn(ref);
        return;
    }
    // Only the tag's own slots are visited, in the order of a scan of the whole table: a block fn
    // makes meanwhile is taken when it lands above the slot visited last, as such a scan would.
    const detail::TagIndex& index = *globals->tagIndex;
    // Starts below slot 0 so that the first collection can include it.
    std::int64_t visited = -1;
    for (std::vector<std::int64_t> slots; !(slots = index.SlotsAbove(tag, visited)).empty();) {
        const std::uint64_t additions = index.Additions();
        for (const std::int64_t slot : slots) {
            // An addition makes the collected list stale. If it holds 3, 7 and 9 and fn on slot 3
            // makes a block in slot 5, the walk stops here and collects 5, 7 and 9 above slot 3.
            if (index.Additions() != additions) break;  // the slots are collected again
            visited = slot;
            MemoryRef ref = detail::MasterSlots(globals)[slot];
            // Removals do not cause a new collection, so a listed slot may by now be empty or hold
            // a block with another tag; both are skipped.
            if (ref && Header(ref)->tag == tag) fn(ref);
        }
    }
}

}  // namespace

namespace detail {

void TagIndexDeleter::operator()(TagIndex* index) const {
    delete index;
}

// The pointer is good only until the table grows, so callers fetch it again after anything that
// may register a block.
MemoryRef* MasterSlots(MemoryGlobals* globals) {
    Handle* table = TableHandle(globals);
    return table ? static_cast<MemoryRef*>(table->block) : nullptr;
}

// Answers 0 when there is no table, which makes loops over the slots end at once.
std::int64_t MasterSlotCount(MemoryGlobals* globals) {
    return globals->masterTable ? globals->masterTableBytes / static_cast<std::int64_t>(sizeof(MemoryRef))
                                : 0;
}

void SpendReserve(MemoryGlobals* globals, MemoryRef failing) {
    // A reserve already spent and not yet remade means there is nothing left to give up, so the
    // request fails here.
    if (!globals->reserve) RaiseFailure(globals, kOutOfMemory, failing);
    PortFreeBlock(static_cast<Handle*>(globals->reserve));
    globals->reserve = nullptr;
    globals->bytesInUse -= kReserveBytes;
}

void RemakeReserve(MemoryGlobals* globals) {
    if (globals->reserve) return;
    // Taken straight from the port layer, so the reserve has no header or slot and a failure here
    // does not start a recovery. The pointer then stays null and a later call tries again.
    if (Handle* reserve = PortNewBlock(kReserveBytes, ClearMode::kKeep)) {
        globals->reserve = reserve;
        globals->bytesInUse += kReserveBytes;
    }
}

void PurgeExcess(MemoryGlobals* globals, MemoryRef spare) {
    if (globals->bytesInUse > globals->ceiling) {
        // Asks for the excess plus the slack, so that the next small allocation does not purge
        // again. With a ceiling of 1,000,000, 1,005,000 bytes in use and a slack of 65,536, it
        // asks for 70,536.
        PurgeMemory(globals, globals->bytesInUse - globals->ceiling + globals->purgeSlack, spare);
    }
}

// The reserve goes first, so that memory is available while purging runs. Returning normally means
// the caller should retry, not that the wanted bytes are certain to be there.
void RecoverMemory(MemoryGlobals* globals, std::int64_t bytesWanted, MemoryRef spare) {
    SpendReserve(globals, spare);
    const Status status = PurgeMemory(globals, globals->purgeSlack + bytesWanted, spare);
    if (status != kNoFailure) RaiseFailure(globals, status, spare);
    globals->status = kNoFailure;
}

bool BlockBytes(std::int16_t recordSize, std::int64_t records, std::int64_t* bytes) {
    if (recordSize <= 0 || records < 0) return false;
    // Dividing the limit avoids the overflow that multiplying first could cause. On false, the
    // caller's bytes value is left untouched.
    if (records > (std::numeric_limits<std::int64_t>::max() - kHeaderBytes) / recordSize) return false;
    *bytes = kHeaderBytes + RecordBytes(recordSize, records);
    return true;
}

}  // namespace detail

void InitMemoryManager(MemoryGlobals* globals, std::int64_t ceiling) {
    KV_ASSERT(globals);
    *globals = MemoryGlobals{};
    globals->signature = kMemorySignature;
    globals->version = kMemoryVersion;
    globals->firstFree = -1;
    globals->ceiling = ceiling == 0 ? kDefaultCeiling : ceiling;
    globals->purgeSlack = kPurgeSlack;
    // Set before the table is allocated, because a failure of that allocation is already raised
    // through these globals.
    globals->errorProc = DefaultErrorProc;
    globals->tagCounter = 1;
    // Tag 0 stands for all blocks in the tagged calls, so numbering starts at 1; the first
    // NewMemoryTag then answers 2.
    globals->currentTag = 1;
    globals->tagIndex.reset(new detail::TagIndex);
    // NewMemory needs a table to register in, so the table itself is made directly, and cleared so
    // that its slots start out empty.
    Handle* table = PortNewBlock(kMasterTableStep, ClearMode::kClear);
    if (!table) RaiseFailure(globals, kOutOfMemory, nullptr);
    globals->masterTable = table;
    globals->masterTableBytes = kMasterTableStep;
    globals->firstFree = 0;
    globals->bytesInUse = kMasterTableStep;
    // Without memory for the reserve the manager still starts; the reserve is made later.
    detail::RemakeReserve(globals);
}

void ShutdownMemoryManager(MemoryGlobals* globals) {
    KV_ASSERT(globals);
    // Goes through the normal disposal, which needs the table and the tag index, so it must come
    // before both are torn down.
    globals->freeExtents = DisposeMemoryIfAny(globals->freeExtents);
    if (globals->reserve) {
        PortFreeBlock(static_cast<Handle*>(globals->reserve));
        globals->reserve = nullptr;
        globals->bytesInUse -= kReserveBytes;
    }
    // Frees the remaining blocks directly, whatever their locks and without calling the purge
    // procedure. The index is not updated per block because it is dropped whole at the end.
    for (std::int64_t slot = 0; slot < detail::MasterSlotCount(globals); ++slot) {
        MemoryRef& ref = detail::MasterSlots(globals)[slot];
        if (!ref) continue;
        // The size is read from the reference, so it must be subtracted before the block is freed.
        globals->bytesInUse -= ref->size;
        PortFreeBlock(ref);
        ref = nullptr;
    }
    globals->bytesInUse -= globals->masterTableBytes;
    PortFreeBlock(TableHandle(globals));
    globals->masterTable = nullptr;
    globals->masterTableBytes = 0;
    globals->firstFree = -1;
    globals->documents = nullptr;
    globals->tagIndex.reset();
}

MemoryRef NewMemory(MemoryGlobals* globals, std::int16_t recordSize, std::int64_t count, std::int16_t growBy,
                    ClearMode clear) {
    KV_ASSERT(globals && recordSize > 0 && count >= 0 && growBy >= 0);
    std::int64_t bytes = 0;
    if (!detail::BlockBytes(recordSize, count + growBy, &bytes)) RaiseFailure(globals, kOutOfMemory, nullptr);
    MemoryRef ref = nullptr;
    const Status failure = Protect(
        globals,
        [&] {
            while (!(ref = PortNewBlock(bytes, clear))) detail::RecoverMemory(globals, bytes, nullptr);
            globals->bytesInUse += bytes;
            FillNewHeader(globals, ref, recordSize, count, growBy);
            // Needs the filled header, since it files the block under the header's tag. It can
            // also raise a failure when the table has to grow, which is why the cleanup below
            // handles a block that already exists.
            RegisterMemory(globals, ref);
        },
        [&](const EngineFailure&) {
            // Nothing is left half-made: a block the table could not take is given back.
            if (!ref) return;
            globals->bytesInUse -= ref->size;
            PortFreeBlock(ref);
            ref = nullptr;
        });
    // Runs on success and on failure alike, before the failure is passed on, because either path
    // may have spent the reserve.
    detail::RemakeReserve(globals);
    if (failure != kNoFailure) RaiseFailure(globals, failure, nullptr);
    // The ceiling is looked at only once the block exists, so it triggers purging and does not
    // refuse a request. The new block is passed as the one to spare.
    detail::PurgeExcess(globals, ref);
    return ref;
}

MemoryRef NewTaggedMemory(MemoryGlobals* globals, std::int16_t recordSize, std::int64_t count,
                          std::int16_t growBy, std::uint64_t tag) {
    MemoryRef ref = NewMemory(globals, recordSize, count, growBy, ClearMode::kKeep);
    // NewMemory has filed the block under the current tag; this moves it to the wanted one and
    // leaves the current tag alone.
    SetMemoryTag(ref, tag);
    return ref;
}

MemoryRef NewTaggedClearedMemory(MemoryGlobals* globals, std::int16_t recordSize, std::int64_t count,
                                 std::int16_t growBy, std::uint64_t tag) {
    MemoryRef ref = NewMemory(globals, recordSize, count, growBy, ClearMode::kClear);
    SetMemoryTag(ref, tag);
    return ref;
}

MemoryRef NewMemoryFromBytes(MemoryGlobals* globals, const void* bytes, std::int16_t recordSize,
                             std::int64_t count) {
    KV_ASSERT(bytes || count == 0);
    // This allocation may move unlocked blocks, so if bytes points into a block, the caller must
    // hold a lock on it.
    MemoryRef ref = NewMemory(globals, recordSize, count, 0, ClearMode::kKeep);
    const std::int64_t length = RecordBytes(recordSize, count);
    if (length > 0) std::memcpy(Data(ref), bytes, static_cast<std::size_t>(length));
    return ref;
}

std::int64_t NewMemoryTag(MemoryGlobals* globals) {
    // Blocks made from here on carry the new tag until the next call; existing blocks keep theirs.
    globals->currentTag = ++globals->tagCounter;
    return globals->currentTag;
}

void DisposeMemory(MemoryRef ref) {
    if (!ref) return;
    BlockHeader* header = Header(ref);
    MemoryGlobals* globals = header->globals;
    const std::int64_t slot = CheckedSlot(globals, ref);
    // Called while the header and the slot are still intact, so the procedure receives a reference
    // it can read.
    if (IsPurged(header) && globals->purgeProc) globals->purgeProc(ref, globals, kPurgeVerbDispose);
    globals->bytesInUse -= ref->size;
    detail::MasterSlots(globals)[slot] = nullptr;
    // Uses the tag in the header, so it has to come before the block is freed.
    globals->tagIndex->Remove(header->tag, slot);
    // Keeps firstFree at the lowest empty slot: if it is 9, freeing slot 4 lowers it to 4, while
    // freeing slot 12 leaves it at 9. A full table's -1 is tested separately, being below every
    // slot.
    if (globals->firstFree < 0 || slot < globals->firstFree) globals->firstFree = slot;
    // The globals never keep a reference that is gone.
    if (globals->freeExtents == ref) globals->freeExtents = nullptr;
    if (globals->documents == ref) globals->documents = nullptr;
    PortFreeBlock(ref);
}

MemoryRef DisposeMemoryIfAny(MemoryRef ref) {
    DisposeMemory(ref);
    // The null answer lets a caller clear its own variable in the same statement, as
    // ShutdownMemoryManager does with freeExtents.
    return nullptr;
}

void ForceDisposeMemory(MemoryRef ref) {
    KV_ASSERT(ref);
    Header(ref)->lockCount = 0;
    DisposeMemory(ref);
}

MemoryRef ForceDisposeMemoryIfAny(MemoryRef ref) {
    if (ref) ForceDisposeMemory(ref);
    return nullptr;
}

void UnlockAndDisposeMemory(MemoryRef ref) {
    UnlockMemory(ref);
    DisposeMemory(ref);
}

void DisposeTaggedMemory(MemoryGlobals* globals, std::uint64_t tag) {
    ForEachTagged(globals, tag, [](MemoryRef ref) { ForceDisposeMemory(ref); });
}

void ResetTaggedLocks(MemoryGlobals* globals, std::uint64_t tag) {
    // Drops every nesting level at once, whereas UnlockTaggedMemory takes away one level per
    // block.
    ForEachTagged(globals, tag, [](MemoryRef ref) { Header(ref)->lockCount = 0; });
}

std::int64_t GetTaggedBytes(MemoryGlobals* globals, std::uint64_t tag) {
    std::int64_t bytes = 0;
    // Adds up records in use only, without headers or spare room, so the total for tag 0 is not
    // the same figure as bytesInUse.
    ForEachTagged(globals, tag, [&bytes](MemoryRef ref) { bytes += GetByteSize(ref); });
    return bytes;
}

void UnlockTaggedMemory(MemoryGlobals* globals, std::uint64_t tag) {
    ForEachTagged(globals, tag, [](MemoryRef ref) {
        if (Header(ref)->lockCount > 0) --Header(ref)->lockCount;
    });
}

void* LockMemory(MemoryRef ref) {
    KV_ASSERT(ref);
    if (IsPurged(Header(ref))) RestoreMemory(ref);
    // Read only after the restore, which may have moved the block and left an earlier header
    // pointer stale.
    BlockHeader* header = Header(ref);
    // A count that wrapped to 0 would let the block be purged under its holders.
    KV_ASSERT(header->lockCount < std::numeric_limits<std::uint16_t>::max());
    ++header->lockCount;
    ++header->useCount;
    return Data(ref);
}

void UnlockMemory(MemoryRef ref) {
    KV_ASSERT(ref);
    // An unlock after the locks were reset (the failure path does that) leaves the count at 0.
    if (Header(ref)->lockCount > 0) --Header(ref)->lockCount;
}

void GetRecord(MemoryRef ref, std::int64_t index, void* buffer) {
    KV_ASSERT(ref && buffer);
    if (IsPurged(Header(ref))) RestoreMemory(ref);
    const BlockHeader* header = Header(ref);
    const auto size = static_cast<std::size_t>(header->recordSize);
    // An index outside the records falls back to record 0: with 3 records, both -1 and 7 copy the
    // first one.
    if (index < 0 || index >= header->count) index = 0;
    // A block with room for no record at all has no record 0 to copy: the buffer gets zeros.
    if (header->allocated <= 0) {
        std::memset(buffer, 0, size);
        return;
    }
    // Copies without a lock, which works because nothing between taking the data pointer and the
    // copy allocates memory.
    std::memcpy(buffer, Data(ref) + RecordBytes(header->recordSize, index), size);
}

std::int16_t GetRecordSize(MemoryRef ref) {
    KV_ASSERT(ref);
    return Header(ref)->recordSize;
}

std::int64_t GetByteSize(MemoryRef ref) {
    KV_ASSERT(ref);
    return RecordBytes(Header(ref)->recordSize, Header(ref)->count);
}

std::uint16_t GetLockCount(MemoryRef ref) {
    KV_ASSERT(ref);
    return Header(ref)->lockCount;
}

void ClearLockCount(MemoryRef ref) {
    KV_ASSERT(ref);
    Header(ref)->lockCount = 0;
}

std::uint64_t GetMemoryTag(MemoryRef ref) {
    KV_ASSERT(ref);
    return Header(ref)->tag;
}

void SetMemoryTag(MemoryRef ref, std::uint64_t tag) {
    KV_ASSERT(ref);
    BlockHeader* header = Header(ref);
    MemoryGlobals* globals = header->globals;
    const std::int64_t slot = CheckedSlot(globals, ref);
    // The removal needs the old tag and must precede the change of the header. ForEachTagged finds
    // blocks through the index and then compares the header's tag, so a block whose two tags
    // differ would be skipped.
    globals->tagIndex->Remove(header->tag, slot);
    header->tag = tag;
    globals->tagIndex->Add(tag, slot);
}

MemoryGlobals* GetMemoryGlobals(MemoryRef ref) {
    KV_ASSERT(ref);
    return Header(ref)->globals;
}

BlockHeader* GetHeader(MemoryRef ref) {
    KV_ASSERT(ref);
    // Points into the block itself, so it goes stale when an unlocked block moves.
    return Header(ref);
}

}  // namespace TextEngine
