#include "platform/Files/detail/KMFileCalls.h"

#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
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
    const std::string_view parts[2] = {first, second};
    WriteAll(descriptor, parts);
}

void WriteAll(int descriptor, std::span<const std::string_view> parts) {
    if (descriptor < 0) ThrowFileError(EBADF);
    // The parts not yet written whole, from `next` on; `offset` bytes of the first are written.
    std::size_t next = 0;
    std::size_t offset = 0;
    // Parts a call takes at once: fewer than the system's limit, so that the batch sits on the stack.
    constexpr std::size_t kBatch = 256;
    static_assert(kBatch <= IOV_MAX);
    std::array<iovec, kBatch> batch;
    while (true) {
        while (next < parts.size() && offset == parts[next].size()) {
            ++next;
            offset = 0;
        }
        if (next == parts.size()) return;
        std::size_t count = 0;
        for (std::size_t at = next; at < parts.size() && count < kBatch; ++at) {
            const std::string_view part = at == next ? parts[at].substr(offset) : parts[at];
            if (!part.empty()) batch[count++] = {const_cast<char*>(part.data()), part.size()};
        }
        const ssize_t written = ::writev(descriptor, batch.data(), static_cast<int>(count));
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowFileError(errno);
        }
        // Steps past what the call took.
        for (auto left = static_cast<std::size_t>(written); left > 0;) {
            const std::size_t taken = std::min(left, parts[next].size() - offset);
            offset += taken;
            left -= taken;
            if (offset == parts[next].size()) {
                ++next;
                offset = 0;
            }
        }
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
