#include "platform/Files/detail/KMFileCalls.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <utility>

#include "Common/Core/KVException.h"

namespace KMFiles {

namespace {

struct GatherBuffer {
    std::mutex mutex;
    std::string buffer;
};

GatherBuffer& KeptBuffer() {
    static GatherBuffer* const kept = new GatherBuffer;
    return *kept;
}

}  // namespace

void ThrowFileError(int error) {
    if (error == ENOSPC || error == EDQUOT) throw KVDiskFullException(error);
    throw KVFileException(static_cast<std::int32_t>(error));
}

void WriteAll(int descriptor, std::string_view first, std::string_view second) {
    if (descriptor < 0) ThrowFileError(EBADF);
    while (!first.empty() || !second.empty()) {
        iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                          {const_cast<char*>(second.data()), second.size()}};
        const ssize_t written =
            ::writev(descriptor, first.empty() ? parts + 1 : parts, first.empty() ? 1 : 2);
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(errno);
        }
        const std::size_t fromFirst = std::min(first.size(), static_cast<std::size_t>(written));
        first.remove_prefix(fromFirst);
        second.remove_prefix(static_cast<std::size_t>(written) - fromFirst);
    }
}

// Only root gives a file to another user, but an owner may still give it any group of theirs, so
// a save by a member of the file's group keeps the group. The set-id bits stay only with the owner
// and group they were set for.
bool TakeModeAndOwner(int descriptor, const struct stat& info) {
    struct stat taken {};
    if (::fstat(descriptor, &taken) != 0) ThrowFileError(errno);
    bool changed = false;
    if (taken.st_uid != info.st_uid || taken.st_gid != info.st_gid) {
        changed = true;
        if (::fchown(descriptor, info.st_uid, info.st_gid) != 0) {
            if (errno != EPERM) ThrowFileError(errno);
            if (::fchown(descriptor, static_cast<uid_t>(-1), info.st_gid) != 0 && errno != EPERM)
                ThrowFileError(errno);
        }
        if (::fstat(descriptor, &taken) != 0) ThrowFileError(errno);
    }
    mode_t mode = info.st_mode & 07777;
    if (taken.st_uid != info.st_uid) mode &= ~static_cast<mode_t>(S_ISUID);
    if (taken.st_gid != info.st_gid) mode &= ~static_cast<mode_t>(S_ISGID);
    // The mode is set after, as a change of owner may clear bits.
    if (changed || (taken.st_mode & 07777) != mode) {
        changed = true;
        if (::fchmod(descriptor, mode) != 0) ThrowFileError(errno);
    }
    return changed;
}

std::string TakeGatherBuffer() {
    GatherBuffer& kept = KeptBuffer();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    std::string buffer = std::move(kept.buffer);
    kept.buffer = std::string();
    buffer.clear();
    return buffer;
}

void GiveGatherBuffer(std::string buffer) {
    buffer.clear();
    GatherBuffer& kept = KeptBuffer();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    // The larger one stays: the next save of the same document needs as much.
    if (buffer.capacity() > kept.buffer.capacity()) kept.buffer = std::move(buffer);
}

}  // namespace KMFiles
