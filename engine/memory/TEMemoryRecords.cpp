// Record-level operations of the memory manager: counts and resizing, inserting and deleting
// records, copies and comparisons, byte helpers and the stack operations.

#include "engine/core/TEFailure.h"
#include "engine/memory/TEMemory.h"
#include "engine/memory/detail/TEMemoryInternal.h"
#include "engine/port/detail/TEPortMemory.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace TextEngine {

using detail::Data, detail::Header, detail::IsPurged, detail::kHeaderBytes;

namespace {

// Answers header + room for records of the block's record size, raising -108 for a size that
// cannot exist.
std::int64_t BytesForRecords(MemoryRef ref, std::int64_t records) {
    std::int64_t bytes = 0;
    if (!detail::BlockBytes(Header(ref)->recordSize, records, &bytes)) {
        RaiseFailure(Header(ref)->globals, kOutOfMemory, ref);
    }
    return bytes;
}

// Grows the count by n, restores a purged block and answers the first new record, leaving the
// lock count as it was. The pointer is good while nothing allocates.
std::uint8_t* GrowRecords(MemoryRef ref, std::int64_t n) {
    KV_ASSERT(ref && n >= 0);
    const std::int64_t oldCount = Header(ref)->count;
    KV_ASSERT(n <= std::numeric_limits<std::int64_t>::max() - oldCount);
    // A purged block only gets new counts here, so the restore that follows already makes room for
    // the new records. The address is worked out last, because both steps may move the block.
    SetRecordCount(ref, oldCount + n);
    if (IsPurged(Header(ref))) RestoreMemory(ref);
    return Data(ref) + RecordBytes(Header(ref)->recordSize, oldCount);
}

// Locks once for the caller: a lock the caller already held counts as that lock.
void LockOnceForCaller(MemoryRef ref) {
    // The decrement makes up for the lock that LockMemory adds: a count of 2 goes to 1 and back to
    // 2, while 0 ends at 1.
    if (Header(ref)->lockCount > 0) --Header(ref)->lockCount;
    LockMemory(ref);
}

}  // namespace

namespace detail {

void ResizeBlock(MemoryRef ref, std::int64_t newSize) {
    MemoryGlobals* globals = Header(ref)->globals;
    // Protect hands a raised failure back as a status, so the reserve is remade on either outcome
    // before the failure goes on to the caller. Inside, each refusal by the platform leads to
    // another recovery and another try; the loop ends when the resize succeeds or RecoverMemory
    // raises.
    const Status failure = Protect(globals, [&] {
        const std::int64_t oldSize = ref->size;
        while (!PortResizeBlock(ref, newSize)) RecoverMemory(globals, newSize - oldSize, ref);
        globals->bytesInUse += ref->size - oldSize;
    });
    RemakeReserve(globals);
    if (failure != kNoFailure) RaiseFailure(globals, failure, ref);
    PurgeExcess(globals, ref);
}

}  // namespace detail

void FillBytes(void* bytes, std::int64_t length, std::uint8_t value) {
    if (length > 0) std::memset(bytes, value, static_cast<std::size_t>(length));
}

// The sign of length picks the direction. With a positive length both pointers are the starts of
// their ranges, which may overlap; with zero nothing is copied.
void MoveBytes(const void* source, void* destination, std::int64_t length) {
    if (length > 0) {
        std::memmove(destination, source, static_cast<std::size_t>(length));
        return;
    }
    // Negative: the bytes that end at source go to the bytes that end at destination, copied from
    // the highest address down.
    auto from = reinterpret_cast<std::uintptr_t>(source);
    auto to = reinterpret_cast<std::uintptr_t>(destination);
    // Negating the smallest 64-bit value would overflow, so one is added before and after: -11
    // gives -(-10) + 1 = 11. With both addresses even that makes one word of 8 bytes and then 3
    // single bytes. Going down keeps overlapping ranges intact when the destination lies higher,
    // as no byte is overwritten before it is read.
    std::uint64_t remaining = length < 0 ? static_cast<std::uint64_t>(-(length + 1)) + 1 : 0;
    const bool even = (from % 2 == 0) && (to % 2 == 0);
    while (even && remaining >= 8) {
        from -= 8;
        to -= 8;
        std::uint64_t word;
        std::memcpy(&word, reinterpret_cast<const void*>(from), 8);
        std::memcpy(reinterpret_cast<void*>(to), &word, 8);
        remaining -= 8;
    }
    while (remaining > 0) {
        --from;
        --to;
        *reinterpret_cast<std::uint8_t*>(to) = *reinterpret_cast<const std::uint8_t*>(from);
        --remaining;
    }
}

void SetRecordCount(MemoryRef ref, std::int64_t count) {
    KV_ASSERT(ref && count >= 0);
    BlockHeader* header = Header(ref);
    header->globals->status = kNoFailure;
    if (count == header->count) return;
    if (IsPurged(header)) {
        // Only the counts change; the next restore makes the block this size.
        header->allocated = count;
        header->count = count;
        return;
    }
    // Shrinking, or growing within the room at hand, leaves the memory alone; records that come
    // into use this way are not cleared.
    if (count <= header->allocated) {
        header->count = count;
        return;
    }
    KV_ASSERT(count <= std::numeric_limits<std::int64_t>::max() - header->growBy);
    // A count of 11 with growBy 4 allocates 15, so the next four records need no resize. The
    // counts are written only after the resize, so a raised failure leaves the old ones in place.
    const std::int64_t allocated = count + header->growBy;
    detail::ResizeBlock(ref, BytesForRecords(ref, allocated));
    header = Header(ref);
    header->allocated = allocated;
    header->count = count;
}

void ReserveRecords(MemoryRef ref, std::int64_t count) {
    KV_ASSERT(ref && count >= 0);
    const BlockHeader* header = Header(ref);
    if (IsPurged(header) || count <= header->allocated) return;
    // Doubling spares a run of small requests a resize each: with room for 100, a request for 101
    // gives 200 and one for 500 gives 500. Where doubling would overflow, the request itself is
    // taken.
    const std::int64_t doubled =
        header->allocated < std::numeric_limits<std::int64_t>::max() / 2 ? 2 * header->allocated : count;
    const std::int64_t room = std::max(count, doubled);
    detail::ResizeBlock(ref, BytesForRecords(ref, room));
    Header(ref)->allocated = room;
}

void* AppendRecords(MemoryRef ref, std::int64_t n, ClearMode clear) {
    const std::int64_t byteCount = RecordBytes(GetRecordSize(ref), n);
    GrowRecords(ref, n);
    // The block stays locked for the caller, and the address is taken anew after the lock, since
    // the one from GrowRecords is good only while nothing allocates.
    LockOnceForCaller(ref);
    std::uint8_t* first = Data(ref) + RecordBytes(Header(ref)->recordSize, Header(ref)->count - n);
    if (clear == ClearMode::kClear) FillBytes(first, byteCount, 0);
    return first;
}

void* InsertRecords(MemoryRef ref, std::int64_t index, std::int64_t n) {
    KV_ASSERT(ref && n >= 0 && index >= 0 && index <= Header(ref)->count);
    const std::int64_t oldCount = Header(ref)->count;
    GrowRecords(ref, n);
    LockOnceForCaller(ref);
    const std::int16_t size = Header(ref)->recordSize;
    std::uint8_t* gap = Data(ref) + RecordBytes(size, index);
    // With 5 records, index 2 and n 3, records 2 to 4 move to 5 to 7. The gap is not cleared, so
    // the caller has to fill it, and to unlock the block afterwards.
    MoveBytes(gap, gap + RecordBytes(size, n), RecordBytes(size, oldCount - index));
    return gap;
}

void DeleteRecords(MemoryRef ref, std::int64_t index, std::int64_t n) {
    KV_ASSERT(ref && n >= 0 && index >= 0);
    if (n == 0) return;
    KV_ASSERT(index <= Header(ref)->count && n <= Header(ref)->count - index);
    // A purged block has no records to move; restore it first.
    if (IsPurged(Header(ref))) RestoreMemory(ref);
    BlockHeader* header = Header(ref);
    // Of 10 records, deleting 2 at index 3 leaves a tail of 5, and records 5 to 9 move down to 3
    // to 7. The allocated room is kept.
    const std::int64_t tail = header->count - index - n;
    if (tail > 0) {
        std::uint8_t* at = Data(ref) + RecordBytes(header->recordSize, index);
        MoveBytes(at + RecordBytes(header->recordSize, n), at, RecordBytes(header->recordSize, tail));
    }
    header->count -= n;
}

void CompactMemory(MemoryRef ref) {
    KV_ASSERT(ref);
    BlockHeader* header = Header(ref);
    if (IsPurged(header) || header->allocated == header->count) return;
    const std::int64_t oldSize = ref->size;
    // Giving memory back cannot run short; should the platform refuse, the block stays as it is.
    if (!PortResizeBlock(ref, kHeaderBytes + RecordBytes(header->recordSize, header->count))) return;
    header = Header(ref);
    header->allocated = header->count;
    header->globals->bytesInUse += ref->size - oldSize;
}

void ResetMemory(MemoryRef ref, std::int16_t recordSize, std::int64_t room) {
    KV_ASSERT(ref && recordSize > 0 && room >= 0);
    MemoryGlobals* globals = Header(ref)->globals;
    std::int64_t bytes = 0;
    if (!detail::BlockBytes(recordSize, room, &bytes)) RaiseFailure(globals, kOutOfMemory, ref);
    // The size was checked first, so a room that cannot exist is refused before anything is
    // disposed of. The purged flag goes only after the resize has given the block its room.
    if (IsPurged(Header(ref)) && globals->purgeProc) globals->purgeProc(ref, globals, kPurgeVerbDispose);
    detail::ResizeBlock(ref, bytes);
    BlockHeader* header = Header(ref);
    header->purgeState &= static_cast<std::uint16_t>(~kPurgePurged);
    header->recordSize = recordSize;
    header->count = 0;
    header->allocated = room;
    // The grow-by field is 16 bits; a larger room keeps the largest grow-by it can hold.
    header->growBy =
        static_cast<std::int16_t>(std::min<std::int64_t>(room, std::numeric_limits<std::int16_t>::max()));
}

MemoryRef DuplicateMemory(MemoryRef ref) {
    KV_ASSERT(ref);
    // Locked, so that the allocation below cannot purge the source.
    MemoryLock source(ref);
    const BlockHeader* header = Header(ref);
    // No clearing is asked for, since the copy below overwrites the new records.
    MemoryRef copy =
        NewMemory(header->globals, header->recordSize, header->count, header->growBy, ClearMode::kKeep);
    std::memcpy(Data(copy), source.Data(), static_cast<std::size_t>(GetByteSize(ref)));
    return copy;
}

MemoryRef DuplicateMemoryIfAny(MemoryRef ref) {
    return ref ? DuplicateMemory(ref) : nullptr;
}

MemoryRef DuplicateMemoryWithTag(MemoryRef ref, std::uint64_t tag) {
    MemoryRef copy = DuplicateMemory(ref);
    SetMemoryTag(copy, tag);
    return copy;
}

void CopyMemoryInto(MemoryRef source, MemoryRef destination) {
    KV_ASSERT(source && destination);
    if (source == destination) return;
    // Both are locked because the resize below may purge other blocks to find memory, and by
    // itself it spares only the destination.
    MemoryLock sourceLock(source);
    MemoryLock destinationLock(destination);
    const std::int16_t recordSize = Header(source)->recordSize;
    const std::int64_t count = Header(source)->count;
    const std::int64_t bytes = GetByteSize(source);
    if (destination->size - kHeaderBytes < bytes) detail::ResizeBlock(destination, kHeaderBytes + bytes);
    BlockHeader* header = Header(destination);
    header->recordSize = recordSize;
    // The room follows from the real block size, which may exceed what the source needs: 100 bytes
    // with records of 8 give room for 12.
    header->allocated = (destination->size - kHeaderBytes) / recordSize;
    header->count = count;
    std::memcpy(Data(destination), Data(source), static_cast<std::size_t>(bytes));
}

bool EqualMemory(MemoryRef a, MemoryRef b) {
    KV_ASSERT(a && b);
    // Only the bytes count: four records of 2 bytes equal two records of 4 bytes with the same
    // contents.
    const std::int64_t bytes = GetByteSize(a);
    if (bytes != GetByteSize(b)) return false;
    MemoryLock lockA(a);
    MemoryLock lockB(b);
    return std::memcmp(lockA.Data(), lockB.Data(), static_cast<std::size_t>(bytes)) == 0;
}

std::int64_t PushRecord(MemoryRef ref) {
    std::uint8_t* record = GrowRecords(ref, 1);
    FillBytes(record, Header(ref)->recordSize, 0);
    return Header(ref)->count - 1;
}

void* PushRecordAndLock(MemoryRef ref) {
    PushRecord(ref);
    // The address answered is that of the first record, not of the one just pushed, which sits at
    // count - 1.
    return LockMemory(ref);
}

std::int64_t PopRecord(MemoryRef ref) {
    KV_ASSERT(ref);
    const std::int64_t count = Header(ref)->count;
    if (count == 0) return 0;
    DeleteRecords(ref, count - 1, 1);
    return count - 1;
}

std::int64_t PopFirstRecord(MemoryRef ref) {
    KV_ASSERT(ref);
    const std::int64_t count = Header(ref)->count;
    if (count > 0) DeleteRecords(ref, 0, 1);
    return count - 1;
}

std::int64_t UnlockPopRecord(MemoryRef ref) {
    UnlockMemory(ref);
    return PopRecord(ref);
}

std::int64_t UnlockPopFirstRecord(MemoryRef ref) {
    UnlockMemory(ref);
    return PopFirstRecord(ref);
}

void UnlockAndEmpty(MemoryRef ref) {
    UnlockMemory(ref);
    // No record lies behind the deleted ones, so no bytes move, and the room stays for reuse.
    DeleteRecords(ref, 0, Header(ref)->count);
}

void* LockCounted(MemoryRef ref) {
    KV_ASSERT(ref);
    const BlockHeader* header = Header(ref);
    if (header->recordSize == 2) {
        const std::int64_t count = header->count;
        if (count >= 256) RaiseFailure(header->globals, kCountedListTooLong, ref);
        // The block itself changes: units 7 8 9 become 3 7 8 9, and its record count goes from 3
        // to 4. The local count still holds the number before the growth, which is both the number
        // of units to move and the value put in front.
        if (count <= 254) {
            GrowRecords(ref, 1);
            auto* units = static_cast<std::int16_t*>(LockMemory(ref));
            MoveBytes(units, units + 1, RecordBytes(2, count));
            units[0] = static_cast<std::int16_t>(count);
            return units;
        }
    }
    return LockMemory(ref);
}

}  // namespace TextEngine
