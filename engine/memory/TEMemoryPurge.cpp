// Finding memory when it runs short: the free-memory procedure, purging blocks level by level
// through the purge procedure, and restoring purged blocks.

#include "engine/core/TEFailure.h"
#include "engine/memory/TEMemory.h"
#include "engine/memory/detail/TEMemoryInternal.h"

namespace TextEngine {

using detail::Header;
using detail::IsPurged;

namespace {

inline constexpr std::int16_t kPurgeLevelStep = 32;
inline constexpr std::int16_t kLastPurgeLevel = 254;
inline constexpr std::int64_t kSmallestPurgedBytes = 256;

// A block the purge at level may take: unlocked, large enough, not too precious, not purged or
// being restored, and not the one spared.
bool MayPurge(MemoryRef ref, MemoryRef spare, std::int16_t level) {
    if (!ref || ref == spare) return false;
    const BlockHeader* header = Header(ref);
    if (RecordBytes(header->recordSize, header->allocated) < kSmallestPurgedBytes) return false;
    if ((header->purgeState & 0xFF) > level) return false;
    if (header->lockCount != 0) return false;
    return (header->purgeState & (kPurgePurged | kPurgeRestoring)) == 0;
}

// Purges the blocks of one level until freed reaches wanted. Answers the purge procedure's
// status, or 0 (freed then tells whether the level was enough).
Status PurgeLevel(MemoryGlobals* globals, std::int16_t level, std::int64_t wanted, MemoryRef spare,
                  std::int64_t* freed) {
    // After each purged block the scan goes on past it: the slots before it cannot have become
    // purgeable meanwhile, and a procedure that fails to mark its block cannot make it loop.
    for (std::int64_t slot = 0; slot < detail::MasterSlotCount(globals); ++slot) {
        MemoryRef ref = detail::MasterSlots(globals)[slot];
        if (!MayPurge(ref, spare, level)) continue;
        const std::int64_t before = globals->bytesInUse;
        const auto result = static_cast<std::int16_t>(globals->purgeProc(ref, globals, kPurgeVerbPurge));
        if (result != 0) return result;
        *freed += before - globals->bytesInUse;
        if (*freed >= wanted) return kNoFailure;
    }
    return kNoFailure;
}

}  // namespace

Status PurgeMemory(MemoryGlobals* globals, std::int64_t bytesWanted, MemoryRef spare) {
    KV_ASSERT(globals);
    std::int64_t freed = 0;
    if (globals->freeMemoryProc) {
        freed = globals->freeMemoryProc(globals, spare, bytesWanted);
        globals->bytesInUse -= freed;
        if (freed >= bytesWanted) return kNoFailure;
    }
    if (!globals->purgeProc) return freed != 0 ? kPurgeTooLittle : kNoFailure;
    for (std::int16_t level = 0; level <= kLastPurgeLevel; level += kPurgeLevelStep) {
        const Status status = PurgeLevel(globals, level, bytesWanted, spare, &freed);
        if (status != kNoFailure) return status;
        if (freed >= bytesWanted) return kNoFailure;
    }
    return freed < bytesWanted ? kPurgeTooLittle : kNoFailure;
}

void RestoreMemory(MemoryRef ref) {
    KV_ASSERT(ref);
    if (!IsPurged(Header(ref))) return;
    MemoryGlobals* globals = Header(ref)->globals;
    // Marked as being restored, so that no purge on the way takes it.
    Header(ref)->purgeState += kPurgeRestoreStep;
    const Status failure = Protect(globals, [&] {
        // A purged block with no procedure to bring it back cannot be made whole.
        if (!globals->purgeProc) RaiseFailure(globals, kNoScratchFile, ref);
        for (;;) {
            const Status result = globals->purgeProc(ref, globals, kPurgeVerbRestore);
            if (result == kNoFailure) break;
            if (result != kOutOfMemory) RaiseFailure(globals, result, ref);
            detail::RecoverMemory(globals, RecordBytes(Header(ref)->recordSize, Header(ref)->allocated), ref);
        }
    });
    detail::RemakeReserve(globals);
    detail::PurgeExcess(globals, ref);
    Header(ref)->purgeState -= kPurgeRestoreStep;
    if (failure != kNoFailure) RaiseFailure(globals, failure, ref);
}

void SetPurgePriority(MemoryRef ref, std::int16_t priority, bool discardable) {
    KV_ASSERT(ref);
    BlockHeader* header = Header(ref);
    std::uint16_t state = header->purgeState;
    if (priority != -1) state = static_cast<std::uint16_t>((state & 0xFF00) | (priority & 0xFF));
    if (discardable) {
        state |= kPurgeDiscardable;
    } else {
        state &= static_cast<std::uint16_t>(~kPurgeDiscardable);
    }
    header->purgeState = state;
}

std::uint16_t GetPurgeState(MemoryRef ref) {
    KV_ASSERT(ref);
    return Header(ref)->purgeState;
}

void SetPurgeProcedure(MemoryGlobals* globals, PurgeProc proc, void* scratchFile) {
    KV_ASSERT(globals);
    globals->purgeProc = proc ? proc : FilePurgeProcedure;
    globals->purgeFile = scratchFile;
    globals->purgeProc(nullptr, globals, kPurgeVerbInit);
}

}  // namespace TextEngine
