// The file-backed purge procedure: purged blocks wait in a scratch file, whose free space is a
// list of extents {start, end} kept in a byte reference of the memory globals.

#include "engine/core/TEFailure.h"
#include "engine/memory/TEMemory.h"
#include "engine/memory/detail/TEMemoryInternal.h"
#include "engine/port/detail/TEPortMemory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace TextEngine {

using detail::Data, detail::Header, detail::IsPurged, detail::kHeaderBytes;

namespace {

inline constexpr std::int64_t kExtentBytes = 16;
inline constexpr std::int64_t kOffsetBytes = 8;
inline constexpr std::int64_t kScratchFileEnd = 0x7FFFFFFF;
inline constexpr std::int16_t kExtentGrowBy = 128;
// A positioning error of the file system, as MapFileError knows it.
inline constexpr std::int64_t kPositionError = -40;
inline constexpr Status kDiskFull = -34;

// Where a purged block's bytes are in the file; start == end when they are in no file.
struct FileExtent {
    std::int64_t start = 0;
    std::int64_t end = 0;
};

std::int64_t* Offsets(MemoryGlobals* globals) {
    return reinterpret_cast<std::int64_t*>(Data(globals->freeExtents));
}

std::int64_t OffsetCount(MemoryGlobals* globals) {
    return GetRecordCount(globals->freeExtents) / kOffsetBytes;
}

// Removes every pair of equal neighbouring offsets: empty extents go, touching ones merge.
void CoalesceFreeExtents(MemoryGlobals* globals) {
    for (bool removed = true; removed;) {
        removed = false;
        const std::int64_t count = OffsetCount(globals);
        const std::int64_t* offsets = Offsets(globals);
        for (std::int64_t i = 0; i + 1 < count; ++i) {
            if (offsets[i] != offsets[i + 1]) continue;
            DeleteRecords(globals->freeExtents, i * kOffsetBytes, 2 * kOffsetBytes);
            removed = true;
            break;
        }
    }
}

// Takes bytes from the first free extent that is long enough; false when none is.
bool TakeExtent(MemoryGlobals* globals, std::int64_t bytes, FileExtent* taken) {
    const std::int64_t count = OffsetCount(globals);
    std::int64_t* offsets = Offsets(globals);
    for (std::int64_t i = 0; i + 1 < count; i += 2) {
        if (offsets[i + 1] - offsets[i] < bytes) continue;
        taken->start = offsets[i];
        taken->end = offsets[i] + bytes;
        offsets[i] = taken->end;
        CoalesceFreeExtents(globals);
        return true;
    }
    return false;
}

// Gives an extent back to the free list, in order of start.
void FreeExtent(MemoryGlobals* globals, const FileExtent& extent) {
    const std::int64_t count = OffsetCount(globals);
    const std::int64_t* offsets = Offsets(globals);
    std::int64_t i = 0;
    while (i + 1 < count && offsets[i] < extent.start) i += 2;
    // Locked while it grows: a purge started to make room for it must not take extents from it.
    {
        MemoryLock busy(globals->freeExtents);
        // The lock InsertRecords leaves for its caller is the one held here.
        auto* inserted =
            static_cast<std::int64_t*>(InsertRecords(globals->freeExtents, i * kOffsetBytes, kExtentBytes));
        inserted[0] = extent.start;
        inserted[1] = extent.end;
    }
    CoalesceFreeExtents(globals);
}

std::FILE* ScratchFile(MemoryGlobals* globals) {
    return static_cast<std::FILE*>(globals->purgeFile);
}

void SeekScratchFile(MemoryGlobals* globals, std::int64_t offset, MemoryRef ref) {
    if (std::fseek(ScratchFile(globals), static_cast<long>(offset), SEEK_SET) != 0) {
        RaiseFailure(globals, MapFileError(kPositionError), ref);
    }
}

FileExtent KeptExtent(MemoryRef ref) {
    FileExtent extent;
    std::memcpy(&extent, Data(ref), sizeof extent);
    return extent;
}

// Makes the block header plus 16 bytes holding extent and marks it purged.
void ShrinkToPurged(MemoryGlobals* globals, MemoryRef ref, const FileExtent& extent) {
    const std::int64_t oldSize = ref->size;
    if (!PortResizeBlock(ref, kHeaderBytes + kExtentBytes)) RaiseFailure(globals, kOutOfMemory, ref);
    globals->bytesInUse += ref->size - oldSize;
    std::memcpy(Data(ref), &extent, sizeof extent);
    Header(ref)->purgeState |= kPurgePurged;
}

void MakeExtentList(MemoryGlobals* globals) {
    if (!globals->purgeFile || globals->freeExtents) return;
    MemoryRef extents = NewTaggedMemory(globals, 1, kExtentBytes, kExtentGrowBy, 0);
    SetPurgePriority(extents, static_cast<std::int16_t>(kPurgeNever), false);
    const FileExtent whole{0, kScratchFileEnd};
    std::memcpy(Data(extents), &whole, sizeof whole);
    globals->freeExtents = extents;
}

void PurgeToFile(MemoryGlobals* globals, MemoryRef ref) {
    BlockHeader* header = Header(ref);
    // Nothing is purged while the extent list is being changed (it is locked then).
    if (IsPurged(header) || GetLockCount(globals->freeExtents) > 0) return;
    const std::int64_t bytes = RecordBytes(header->recordSize, header->count);
    FileExtent extent;
    if (bytes > 0 && (header->purgeState & kPurgeDiscardable) == 0) {
        if (!TakeExtent(globals, bytes, &extent)) RaiseFailure(globals, kDiskFull, ref);
        const Status status = Protect(globals, [&] {
            SeekScratchFile(globals, extent.start, ref);
            if (std::fwrite(Data(ref), 1, static_cast<std::size_t>(bytes), ScratchFile(globals)) !=
                static_cast<std::size_t>(bytes)) {
                RaiseFailure(globals, -36, ref);
            }
        });
        if (status != kNoFailure) {
            FreeExtent(globals, extent);
            RaiseFailure(globals, status, ref);
        }
    }
    Header(ref)->allocated = Header(ref)->count;
    ShrinkToPurged(globals, ref, extent);
}

void ReadBack(MemoryGlobals* globals, MemoryRef ref, const FileExtent& extent, std::int64_t bytes) {
    const std::int64_t length = std::min(bytes, extent.end - extent.start);
    SeekScratchFile(globals, extent.start, ref);
    if (std::fread(Data(ref), 1, static_cast<std::size_t>(length), ScratchFile(globals)) !=
        static_cast<std::size_t>(length)) {
        RaiseFailure(globals, -36, ref);
    }
}

void RestoreFromFile(MemoryGlobals* globals, MemoryRef ref) {
    if (!IsPurged(Header(ref))) return;
    const FileExtent extent = KeptExtent(ref);
    const bool inFile = extent.end > extent.start;
    const std::int64_t bytes = RecordBytes(Header(ref)->recordSize, Header(ref)->count);
    const bool withContents = inFile && bytes > 0 && (Header(ref)->purgeState & kPurgeDiscardable) == 0;
    const std::int64_t oldSize = ref->size;
    if (!PortResizeBlock(ref, kHeaderBytes + bytes)) RaiseFailure(globals, kOutOfMemory, ref);
    globals->bytesInUse += ref->size - oldSize;
    if (withContents) {
        const Status status = Protect(globals, [&] { ReadBack(globals, ref, extent, bytes); });
        if (status != kNoFailure) {
            // Still purged: the extent stays where the next restore finds it.
            ShrinkToPurged(globals, ref, extent);
            RaiseFailure(globals, status, ref);
        }
    }
    BlockHeader* header = Header(ref);
    header->purgeState &= static_cast<std::uint16_t>(~kPurgePurged);
    header->allocated = header->count;
    if (inFile) FreeExtent(globals, extent);
}

void DisposeFromFile(MemoryGlobals* globals, MemoryRef ref) {
    if (!IsPurged(Header(ref))) return;
    const FileExtent extent = KeptExtent(ref);
    if (extent.end > extent.start) FreeExtent(globals, extent);
}

}  // namespace

Status FilePurgeProcedure(MemoryRef ref, MemoryGlobals* globals, std::int16_t verb) {
    KV_ASSERT(globals);
    if (verb == kPurgeVerbInit) {
        return Protect(globals, [&] { MakeExtentList(globals); });
    }
    if (!globals->purgeFile || !globals->freeExtents) return kNoScratchFile;
    if (!ref) return kNoFailure;
    return Protect(globals, [&] {
        switch (verb) {
            case kPurgeVerbPurge:
                PurgeToFile(globals, ref);
                break;
            case kPurgeVerbRestore:
                RestoreFromFile(globals, ref);
                break;
            case kPurgeVerbDispose:
                DisposeFromFile(globals, ref);
                break;
            default:
                break;
        }
    });
}

}  // namespace TextEngine
