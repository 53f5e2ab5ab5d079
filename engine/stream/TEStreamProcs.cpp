/*
 * Moves bytes between a caller's buffer and a stream that lives in a memory reference or a C file,
 * behind one signature steered by a verb. The public procedures fix the direction and turn the
 * opaque reference into a MemoryRef or FILE*; MemoryProc and FileProc then choose the action, and
 * the transfer helpers do the copying. The position belongs to the caller and is advanced only
 * once all the bytes have moved. Destinations are resized inside Protect, so a raised memory
 * failure comes back as a status.
 */
#include "engine/stream/TEStreamProcs.h"

#include "engine/core/TEFailure.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace TextEngine {
namespace {

// Fixed by each public procedure, because the transfer verbs do not say which way the bytes go.
enum class Direction { kRead, kWrite };

// Bytes held by a reference of one-byte records (any record size counts in bytes).
std::int64_t ByteCount(MemoryRef ref) {
    // Null counts as empty, so asking it for one or more bytes fails the range checks below.
    return ref ? RecordBytes(GetRecordSize(ref), GetRecordCount(ref)) : 0;
}

// Subtracts instead of adding position and length, so huge values cannot overflow. With size 10,
// position 8 admits length 2 but not 3, and position 10 admits only 0.
bool FitsAfter(std::int64_t position, std::int64_t length, std::int64_t size) {
    return position >= 0 && length >= 0 && position <= size && length <= size - position;
}

// Resizes a destination reference to hold `length` bytes, records rounded up.
void SizeForBytes(MemoryRef ref, std::int64_t length) {
    std::int64_t recordSize = GetRecordSize(ref);
    // Keeps the division below from dividing by zero.
    if (recordSize <= 0) recordSize = 1;
    // 10 bytes in 4-byte records give (10 + 3) / 4 = 3 records, which hold 12 bytes.
    SetRecordCount(ref, (length + recordSize - 1) / recordSize);
}

// Copies between a stream held in memory and the caller's buffer; memory calls may raise, so this
// runs inside a frame that turns their failure into the answer.
Status ReadFromMemory(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                      MemoryRef source) {
    const std::int64_t at = *position;
    const std::int64_t count = *length;
    if (!FitsAfter(at, count, ByteCount(source))) return kEndOfFile;
    // A plain transfer of no bytes may pass null, but a memory transfer needs its reference even
    // then, because the reference is resized to empty.
    if (data == nullptr && (verb == kStreamTransferMemory || count > 0)) return kFileIOError;
    Status status = Protect(GetMemoryGlobals(source), [&] {
        // The source is locked first, so growing the destination cannot purge or move it.
        MemoryLock from(source);
        void* target = data;
        if (verb == kStreamTransferMemory) {
            auto destination = static_cast<MemoryRef>(data);
            SizeForBytes(destination, count);
            // With a count of 0 the destination has just been emptied and has no record 0 to point
            // at.
            target = count > 0 ? GetRecordPointer(destination, 0, false) : nullptr;
        }
        if (count > 0) std::memcpy(target, from.As<std::uint8_t>() + at, static_cast<std::size_t>(count));
    });
    // A failure inside the frame leaves the caller's position where it was, so the same read can
    // be tried again.
    if (status == kNoFailure) *position = at + count;
    return status;
}

Status WriteToMemory(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                     MemoryRef target) {
    const std::int64_t at = *position;
    const std::int64_t count = *length;
    // The sign of the position is tested first, so max - at cannot overflow; the last test then
    // guarantees that the sums of position and count below stay in range.
    if (target == nullptr || at < 0 || count < 0 || count > std::numeric_limits<std::int64_t>::max() - at)
        return kFileIOError;
    if (count > 0 && data == nullptr) return kFileIOError;
    // The source must really hold the bytes, or the copy would run past its end. A null reference
    // holds 0, so it passes only for an empty write.
    if (verb == kStreamTransferMemory && count > ByteCount(static_cast<MemoryRef>(data))) return kFileIOError;
    Status status = Protect(GetMemoryGlobals(target), [&] {
        // A source reference is locked first, so growing the target cannot purge or move it.
        MemoryLock source(verb == kStreamTransferMemory ? static_cast<MemoryRef>(data) : nullptr);
        const void* from = verb == kStreamTransferMemory ? source.Data() : data;
        const std::int64_t size = ByteCount(target);
        // Inside the target the bytes overwrite from the position; at or past its end they append.
        const std::int64_t offset = at < size ? at : size;
        // Writing 4 bytes at 8 into a 10-byte target overwrites two, adds two and makes the count
        // 12. The byte total is passed as a record count, which relies on the target having
        // one-byte records.
        if (offset + count > size) {
            // The room grows ahead of the bytes: a stream written record by record is not copied
            // whole for every record.
            ReserveRecords(target, offset + count);
            SetRecordCount(target, offset + count);
        }
        if (count == 0) return;
        // Locked only after the growth, so the pointer refers to the records' final place.
        MemoryLock to(target);
        std::memmove(to.As<std::uint8_t>() + offset, from, static_cast<std::size_t>(count));
    });
    if (status == kNoFailure) *position = at + count;
    return status;
}

// errno of a failed C library call as an engine file status.
Status StatusFromErrno(int error) {
    // Errors not listed below, including an errno of 0 when the library gave no reason, keep this
    // general status.
    std::int64_t result = kFileIOError;
    switch (error) {
        case ENOSPC:
        case EFBIG:
            result = kFileDiskFull;
            break;
        case EACCES:
        case EPERM:
            result = kFilePermission;
            break;
        case EROFS:
            result = kFileWriteProtected;
            break;
        case EBADF:
            result = kFileNotOpen;
            break;
        case EINVAL:
        case ESPIPE:
            result = kFilePositionError;
            break;
        default:
            break;
    }
    return MapFileError(result);
}

Status TransferFile(std::FILE* file, Direction direction, void* data, std::int16_t verb,
                    std::int64_t* position, std::int64_t* length) {
    const std::int64_t at = *position;
    const std::int64_t count = *length;
    // A negative read answers the same status as an out-of-range read from memory.
    if (at < 0 || count < 0) return direction == Direction::kRead ? kEndOfFile : kFileIOError;
    if (data == nullptr && (verb == kStreamTransferMemory || count > 0)) return kFileIOError;
    MemoryRef memory = verb == kStreamTransferMemory ? static_cast<MemoryRef>(data) : nullptr;
    if (direction == Direction::kRead) {
        // The size is checked before the destination grows, so a damaged length cannot allocate.
        std::int64_t size = 0;
        if (Status status = GetFileSize(file, &size); status != kNoFailure) return status;
        if (!FitsAfter(at, count, size)) return kEndOfFile;
        // The destination takes its new size before the seek and the read, so it stays resized if
        // either of those fails.
        if (memory) {
            Status status = Protect(GetMemoryGlobals(memory), [&] { SizeForBytes(memory, count); });
            if (status != kNoFailure) return status;
        }
    } else if (memory && count > ByteCount(memory)) {
        return kFileIOError;
    }
    // Seeking before each transfer makes the file's own position irrelevant. It also meets the C
    // rule that a file open for both reading and writing needs a positioning call between the two.
    if (Status status = SeekFile(file, at); status != kNoFailure) return status;
    Status status = kNoFailure;
    if (count > 0) {
        // Fetched after the resize, which may have moved the records.
        void* bytes = memory ? GetRecordPointer(memory, 0, false) : data;
        status = direction == Direction::kRead ? ReadFileBytes(file, bytes, count)
                                               : WriteFileBytes(file, bytes, count);
    }
    if (status == kNoFailure) *position = at + count;
    return status;
}

// Only transfers and size queries insist on an open file; the other verbs succeed with a null one.
Status FileProc(std::FILE* file, Direction direction, void* data, std::int16_t verb, std::int64_t* position,
                std::int64_t* length) {
    switch (verb) {
        case kStreamTransfer:
        case kStreamTransferMemory:
            if (file == nullptr) return kFileNotOpen;
            return TransferFile(file, direction, data, verb, position, length);
        case kStreamGetSize:
            if (file == nullptr) return kFileNotOpen;
            return GetFileSize(file, static_cast<std::int64_t*>(data));
        case kStreamDone:
            return kNoFailure;
        case kStreamEndAt:
            // When reading, or without a file, there is nothing to flush.
            return direction == Direction::kWrite && file ? FlushFile(file) : kNoFailure;
        case kStreamGetObject:
            *static_cast<std::FILE**>(data) = file;
            return kNoFailure;
        default:
            return kFileIOError;
    }
}

// Ending a write only cuts: a position past the end leaves the target as it is rather than
// exposing uninitialised bytes.
Status EndMemoryAt(MemoryRef target, const std::int64_t* position) {
    if (target == nullptr || *position < 0) return kFileIOError;
    // With 10 bytes held, position 6 cuts the target to 6, while position 15 leaves all 10.
    if (*position < ByteCount(target)) {
        return Protect(GetMemoryGlobals(target), [&] { SetRecordCount(target, *position); });
    }
    return kNoFailure;
}

Status MemoryProc(MemoryRef memory, Direction direction, void* data, std::int16_t verb,
                  std::int64_t* position, std::int64_t* length) {
    switch (verb) {
        case kStreamTransfer:
        case kStreamTransferMemory:
            return direction == Direction::kRead ? ReadFromMemory(data, verb, position, length, memory)
                                                 : WriteToMemory(data, verb, position, length, memory);
        // A null reference reports size 0 here, where FileProc would answer kFileNotOpen for a
        // null file.
        case kStreamGetSize:
            *static_cast<std::int64_t*>(data) = ByteCount(memory);
            return kNoFailure;
        case kStreamDone:
            return kNoFailure;
        case kStreamEndAt:
            return direction == Direction::kWrite ? EndMemoryAt(memory, position) : kNoFailure;
        case kStreamGetObject:
            *static_cast<MemoryRef*>(data) = memory;
            return kNoFailure;
        default:
            return kFileIOError;
    }
}

// Answers null when the reference does not have the expected shape, which FileProc turns into
// kFileNotOpen for transfers and size queries.
std::FILE* FileOfRef(void* reference) {
    auto ref = static_cast<MemoryRef>(reference);
    std::FILE* file = nullptr;
    // Only a reference made for a file (one pointer-sized record) is taken for one.
    if (ref && GetRecordCount(ref) > 0 && GetRecordSize(ref) == static_cast<std::int16_t>(sizeof(std::FILE*)))
        GetRecord(ref, 0, &file);
    return file;
}

}  // namespace

Status MemoryReadProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                      void* reference) {
    return MemoryProc(static_cast<MemoryRef>(reference), Direction::kRead, data, verb, position, length);
}

Status MemoryWriteProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                       void* reference) {
    return MemoryProc(static_cast<MemoryRef>(reference), Direction::kWrite, data, verb, position, length);
}

// The FILE* is looked up again on each call, so the reference must stay alive as long as the
// stream is used.
Status FileReadProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                    void* reference) {
    return FileProc(FileOfRef(reference), Direction::kRead, data, verb, position, length);
}

Status FileWriteProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                     void* reference) {
    return FileProc(FileOfRef(reference), Direction::kWrite, data, verb, position, length);
}

// The reference is cast unchecked, so it must be the FILE* itself; a reference from
// NewFileStreamRef belongs to FileReadProc.
Status StdioReadProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                     void* reference) {
    return FileProc(static_cast<std::FILE*>(reference), Direction::kRead, data, verb, position, length);
}

Status StdioWriteProc(void* data, std::int16_t verb, std::int64_t* position, std::int64_t* length,
                      void* reference) {
    return FileProc(static_cast<std::FILE*>(reference), Direction::kWrite, data, verb, position, length);
}

// Builds exactly the shape FileOfRef tests for: one record the size of a pointer.
MemoryRef NewFileStreamRef(MemoryGlobals* globals, std::FILE* file) {
    MemoryRef ref =
        NewMemory(globals, static_cast<std::int16_t>(sizeof(std::FILE*)), 1, 0, ClearMode::kClear);
    MemoryLock lock(ref);
    *lock.As<std::FILE*>() = file;
    return ref;
}

// Measures by seeking to the end and back, so the file must be seekable; a pipe fails at the first
// ftell with ESPIPE, which becomes kFilePositionError.
Status GetFileSize(std::FILE* file, std::int64_t* size) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return StatusFromErrno(errno);
    const long end = std::ftell(file);
    // Saved because the seek back may overwrite errno. That seek comes before the test of end, so
    // the old position is restored even when ftell failed.
    const int tellError = errno;
    if (std::fseek(file, here, SEEK_SET) != 0) return StatusFromErrno(errno);
    if (end < 0) return StatusFromErrno(tellError);
    *size = end;
    return kNoFailure;
}

Status SeekFile(std::FILE* file, std::int64_t position) {
    // Where long has 32 bits, positions above 2147483647 are refused here instead of being cut
    // short by the cast below.
    if (position < 0 || position > std::numeric_limits<long>::max()) return MapFileError(kFilePositionError);
    if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0) return StatusFromErrno(errno);
    return kNoFailure;
}

Status ReadFileBytes(std::FILE* file, void* bytes, std::int64_t length) {
    errno = 0;
    const std::size_t moved = std::fread(bytes, 1, static_cast<std::size_t>(length), file);
    if (moved == static_cast<std::size_t>(length)) return kNoFailure;
    // Must be asked before clearerr, which resets the end-of-file mark along with the error mark.
    const bool atEnd = std::feof(file) != 0;
    std::clearerr(file);
    // A short read fails as a whole, although the bytes that did arrive are already in the buffer.
    return atEnd ? kEndOfFile : StatusFromErrno(errno);
}

Status WriteFileBytes(std::FILE* file, const void* bytes, std::int64_t length) {
    // Cleared so that a short write without a reason of its own does not report a stale error from
    // an earlier call.
    errno = 0;
    const std::size_t moved = std::fwrite(bytes, 1, static_cast<std::size_t>(length), file);
    if (moved == static_cast<std::size_t>(length)) return kNoFailure;
    const int error = errno;
    // Resets the sticky error mark so that it does not carry over into later calls on the file;
    // errno was saved first because this call may change it.
    std::clearerr(file);
    return StatusFromErrno(error);
}

Status FlushFile(std::FILE* file) {
    // Buffered bytes that cannot reach the disk are reported here rather than lost silently.
    errno = 0;
    // fwrite can succeed while its bytes still sit in the library's buffer, so a full disk may
    // first show up here.
    if (std::fflush(file) == 0) return kNoFailure;
    const int error = errno;
    std::clearerr(file);
    return StatusFromErrno(error);
}

}  // namespace TextEngine
