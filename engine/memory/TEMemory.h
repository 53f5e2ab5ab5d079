#pragma once
// The engine's memory manager: movable blocks of fixed-size records behind a header ("memory
// references"), a master table of live blocks, a byte ceiling with a 16 KB emergency reserve,
// owner tags so that all blocks of one document are freed together, and purge/restore.
//
// A pointer into a block is valid only between a lock and its unlock; any call that allocates
// may move unlocked blocks. Failures (out of memory: -108) are raised through the failure
// frames of TEFailure.h. Main thread only.
//
// A null reference, a record size below 1, or a negative count, grow-by or index, or an index or
// range outside the records where the operation needs one inside, is a caller's fault: it throws
// KVAssert (KV_ASSERT) before anything is written. A size that cannot exist raises -108.

#include "Common/Core/KVException.h"

#include <cstdint>
#include <memory>

#include "engine/memory/TEMemoryRef.h"

namespace TextEngine {

struct MemoryGlobals;
struct FailureFrame;

namespace detail {
class TagIndex;
// Frees the tag index where it is a complete type.
struct TagIndexDeleter {
    void operator()(TagIndex* index) const;
};
}  // namespace detail

// The header in front of every block's records.
struct BlockHeader {
    std::int16_t recordSize = 0;   // bytes per record
    std::int16_t growBy = 0;       // spare records added whenever the block must grow
    std::int64_t count = 0;        // records in use
    std::int64_t allocated = 0;    // records the block has room for (unless purged)
    std::int64_t masterIndex = 0;  // slot of the master table that holds this reference
    std::uint16_t lockCount = 0;   // nesting depth of locks
    std::uint16_t purgeState = 0;  // low byte priority; 0x2000 discardable; 0x0F00 restoring; 0x8000 purged
    std::uint64_t tag = 0;         // owner tag
    std::uint64_t useCount = 0;    // incremented by every lock
    MemoryGlobals* globals = nullptr;
};

inline constexpr std::uint16_t kPurgeDiscardable = 0x2000;
inline constexpr std::uint16_t kPurgeRestoring = 0x0F00;
inline constexpr std::uint16_t kPurgeRestoreStep = 0x0100;
inline constexpr std::uint16_t kPurgePurged = 0x8000;
inline constexpr std::uint16_t kPurgeNever = 255;
inline constexpr std::uint16_t kPurgeDefaultPriority = 128;

// Verbs of the purge procedure.
enum PurgeVerb : std::int16_t {
    kPurgeVerbInit = 0,
    kPurgeVerbPurge = 1,
    kPurgeVerbRestore = 2,
    kPurgeVerbDispose = 3
};

using ErrorProc = void (*)(Status status, std::int64_t detail, MemoryRef ref);
using NoFrameProc = void (*)(MemoryGlobals* globals, Status status, MemoryRef ref);
using PurgeProc = Status (*)(MemoryRef ref, MemoryGlobals* globals, std::int16_t verb);
using FreeMemoryProc = std::int64_t (*)(MemoryGlobals* globals, MemoryRef spare, std::int64_t bytesWanted);

// Process-wide state of the manager and of the failure frames.
struct MemoryGlobals {
    std::uint16_t signature = 0;  // 0x7777
    std::uint16_t version = 0;    // 143
    void* masterTable = nullptr;  // MemoryRef slots
    std::int64_t masterTableBytes = 0;
    void* reserve = nullptr;  // 16 KB freed when an allocation fails
    std::int64_t firstFree = 0;
    std::int64_t bytesInUse = 0;
    std::int64_t ceiling = 0;
    std::int64_t purgeSlack = 0;
    ErrorProc errorProc = nullptr;
    PurgeProc purgeProc = nullptr;
    FreeMemoryProc freeMemoryProc = nullptr;
    void* purgeFile = nullptr;  // std::FILE* of the file-backed purge procedure
    MemoryRef freeExtents = nullptr;
    MemoryRef documents = nullptr;  // documents whose text is read on demand from a source file
    std::int64_t tagCounter = 0;
    std::int64_t currentTag = 0;
    // The master-table slots of each tag's blocks, kept by the manager as blocks come and go.
    std::unique_ptr<detail::TagIndex, detail::TagIndexDeleter> tagIndex;
    // Failure state.
    MemoryRef failedRef = nullptr;
    FailureFrame* topFrame = nullptr;
    std::int64_t failureDetail = 0;
    NoFrameProc noFrameProc = nullptr;
    Status status = 0;
};

inline constexpr std::uint16_t kMemorySignature = 0x7777;
inline constexpr std::uint16_t kMemoryVersion = 143;
inline constexpr std::int64_t kMasterTableStep = 2048;
inline constexpr std::int64_t kReserveBytes = 0x4000;
inline constexpr std::int64_t kDefaultCeiling = 0x7FFFFFFF;
inline constexpr std::int64_t kPurgeSlack = 0x10000;

enum class ClearMode : bool { kKeep = false, kClear = true };

// Resets every field of globals and sets them up (ceiling 0 = 0x7FFFFFFF); raises -108 when the
// master table cannot be made.
void InitMemoryManager(MemoryGlobals* globals, std::int64_t ceiling);
void ShutdownMemoryManager(MemoryGlobals* globals);

MemoryRef NewMemory(MemoryGlobals* globals, std::int16_t recordSize, std::int64_t count, std::int16_t growBy,
                    ClearMode clear);
MemoryRef NewTaggedMemory(MemoryGlobals* globals, std::int16_t recordSize, std::int64_t count,
                          std::int16_t growBy, std::uint64_t tag);
MemoryRef NewTaggedClearedMemory(MemoryGlobals* globals, std::int16_t recordSize, std::int64_t count,
                                 std::int16_t growBy, std::uint64_t tag);
MemoryRef NewMemoryFromBytes(MemoryGlobals* globals, const void* bytes, std::int16_t recordSize,
                             std::int64_t count);
std::int64_t NewMemoryTag(MemoryGlobals* globals);

void DisposeMemory(MemoryRef ref);
MemoryRef DisposeMemoryIfAny(MemoryRef ref);  // answers null
void ForceDisposeMemory(MemoryRef ref);
MemoryRef ForceDisposeMemoryIfAny(MemoryRef ref);  // answers null
void UnlockAndDisposeMemory(MemoryRef ref);
void DisposeTaggedMemory(MemoryGlobals* globals, std::uint64_t tag);  // tag 0 = all
void ResetTaggedLocks(MemoryGlobals* globals, std::uint64_t tag);
void UnlockTaggedMemory(MemoryGlobals* globals, std::uint64_t tag);
// The bytes of the live blocks carrying tag (tag 0 = all).
std::int64_t GetTaggedBytes(MemoryGlobals* globals, std::uint64_t tag);

void* LockMemory(MemoryRef ref);   // restores a purged block; answers record 0
void UnlockMemory(MemoryRef ref);  // never below 0 (an unlock after the locks were reset is harmless)
void RestoreMemory(MemoryRef ref);
// Outside 0..count-1 copies record 0; a block with room for no record gives a record of zeros.
void GetRecord(MemoryRef ref, std::int64_t index, void* buffer);

// The records in use; inline, for the layout asks for counts many times per line.
inline std::int64_t GetRecordCount(MemoryRef ref) {
    KV_ASSERT(ref);
    return static_cast<const BlockHeader*>(ref->block)->count;
}
std::int16_t GetRecordSize(MemoryRef ref);
std::int64_t GetByteSize(MemoryRef ref);
std::uint16_t GetLockCount(MemoryRef ref);
void ClearLockCount(MemoryRef ref);
std::uint64_t GetMemoryTag(MemoryRef ref);
void SetMemoryTag(MemoryRef ref, std::uint64_t tag);
MemoryGlobals* GetMemoryGlobals(MemoryRef ref);
BlockHeader* GetHeader(MemoryRef ref);

void SetRecordCount(MemoryRef ref, std::int64_t count);
// Gives room for at least `count` records without changing the count, at least doubling the room
// when it must grow, so that a block grown a little at a time is copied a bounded number of times.
// A purged block is left as it is.
void ReserveRecords(MemoryRef ref, std::int64_t count);
void* AppendRecords(MemoryRef ref, std::int64_t n, ClearMode clear);     // leaves the block locked once
void* InsertRecords(MemoryRef ref, std::int64_t index, std::int64_t n);  // leaves the block locked once
// Index and n within the records; a purged block is restored first.
void DeleteRecords(MemoryRef ref, std::int64_t index, std::int64_t n);
void CompactMemory(MemoryRef ref);
void ResetMemory(MemoryRef ref, std::int16_t recordSize, std::int64_t room);
MemoryRef DuplicateMemory(MemoryRef ref);
MemoryRef DuplicateMemoryIfAny(MemoryRef ref);
MemoryRef DuplicateMemoryWithTag(MemoryRef ref, std::uint64_t tag);
void CopyMemoryInto(MemoryRef source, MemoryRef destination);
bool EqualMemory(MemoryRef a, MemoryRef b);
void SetPurgePriority(MemoryRef ref, std::int16_t priority, bool discardable);  // priority -1 keeps it
std::uint16_t GetPurgeState(MemoryRef ref);
Status PurgeMemory(MemoryGlobals* globals, std::int64_t bytesWanted, MemoryRef spare);
void SetPurgeProcedure(MemoryGlobals* globals, PurgeProc proc, void* scratchFile);  // null proc = file purge
// Keeps purged blocks in the std::FILE* given to SetPurgeProcedure; answers 258 without one, or
// the status of a failure inside (-36 short transfer, MapFileError of a failed positioning).
Status FilePurgeProcedure(MemoryRef ref, MemoryGlobals* globals, std::int16_t verb);

// The bytes of count records of recordSize bytes; inline, for every record access asks.
inline std::int64_t RecordBytes(std::int16_t recordSize, std::int64_t count) {
    switch (recordSize) {
        case 1:
            return count;
        case 2:
            return count << 1;
        case 4:
            return count << 2;
        case 8:
            return count << 3;
        case 16:
            return count << 4;
        default:
            return count * recordSize;
    }
}

// Record 0 of a block, unlocked: GetRecordPointer(ref, 0, false) without the call, for the run
// walker, which asks for its run tables on every move. ref must not be null.
inline void* FirstRecordPointer(MemoryRef ref) {
    return static_cast<std::uint8_t*>(ref->block) + sizeof(BlockHeader);
}

// Inline, for the layout reads the records of the lines it builds through it many times per line.
inline void* GetRecordPointer(MemoryRef ref, std::int64_t index, bool lock) {
    KV_ASSERT(ref);
    auto* data = static_cast<std::uint8_t*>(lock ? LockMemory(ref) : FirstRecordPointer(ref));
    return data + RecordBytes(static_cast<const BlockHeader*>(ref->block)->recordSize, index);
}

void FillBytes(void* bytes, std::int64_t length, std::uint8_t value);
void MoveBytes(const void* source, void* destination, std::int64_t length);

// Stack operations over a reference.
std::int64_t PushRecord(MemoryRef ref);
void* PushRecordAndLock(MemoryRef ref);
std::int64_t PopRecord(MemoryRef ref);       // the new count; 0 and nothing deleted when empty
std::int64_t PopFirstRecord(MemoryRef ref);  // count minus one; -1 and nothing deleted when empty
std::int64_t UnlockPopRecord(MemoryRef ref);
std::int64_t UnlockPopFirstRecord(MemoryRef ref);
void UnlockAndEmpty(MemoryRef ref);
// Locks and answers the data; for 2-byte records first inserts their count in front when there
// are at most 254, keeps 255 as they are and raises 523 from 256 on.
void* LockCounted(MemoryRef ref);

// Typed access for records of type T (the block's record size must be sizeof(T)).
template <class T>
T* Lock(MemoryRef ref) {
    return static_cast<T*>(LockMemory(ref));
}

// Keeps a reference locked for a scope; unlocks on every exit.
class MemoryLock {
public:
    explicit MemoryLock(MemoryRef ref) : mRef(ref), mData(ref ? LockMemory(ref) : nullptr) {}
    ~MemoryLock() {
        if (mRef) UnlockMemory(mRef);
    }
    MemoryLock(const MemoryLock&) = delete;
    MemoryLock& operator=(const MemoryLock&) = delete;
    void* Data() const { return mData; }
    template <class T>
    T* As() const {
        return static_cast<T*>(mData);
    }

private:
    MemoryRef mRef;
    void* mData;
};

// Owns a reference for a scope (a temporary list or shape); disposes of it on every exit. Null
// owns nothing.
class OwnedMemory {
public:
    explicit OwnedMemory(MemoryRef ref) : mRef(ref) {}
    ~OwnedMemory() { DisposeMemoryIfAny(mRef); }
    OwnedMemory(const OwnedMemory&) = delete;
    OwnedMemory& operator=(const OwnedMemory&) = delete;
    MemoryRef Get() const { return mRef; }

private:
    MemoryRef mRef;
};

}  // namespace TextEngine
