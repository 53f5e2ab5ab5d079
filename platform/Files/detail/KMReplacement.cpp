#include "platform/Files/detail/KMReplacement.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "Common/Core/KVException.h"
#include "platform/Files/KMLockedMode.h"
#include "platform/Files/detail/KMBackgroundSync.h"
#include "platform/Files/detail/KMFlushToDisk.h"
#include "platform/Files/detail/KMReplacedFile.h"

namespace {

[[noreturn]] void ThrowErrno(int error) {
    if (error == ENOSPC || error == EDQUOT) throw KVDiskFullException(error);
    throw KVFileException(static_cast<std::int32_t>(error));
}

// The buffer each thread's saves gather their bytes in, kept from one save to the next. A save
// inside another (none is known) finds it taken and makes its own.
std::string& KeptBuffer() {
    thread_local std::string buffer;
    return buffer;
}

}  // namespace

KMReplacement::KMReplacement(std::string folder, const std::string& temporaryName, const std::string& name)
    : mFolder(std::move(folder)),
      mTemporary(mFolder + temporaryName),
      mTarget(mFolder + name),
      mGathered(std::move(KeptBuffer())) {
    if (::stat(mTarget.c_str(), &mTargetInfo) == 0) {
        mTargetExists = true;
    } else if (errno != ENOENT) {
        ThrowErrno(errno);
    }
    mGathered.clear();
    mGathered.reserve(kWriteStep);
}

KMReplacement::~KMReplacement() {
    if (mSync) mSync->Finish();
    if (mDescriptor >= 0) ::close(mDescriptor);
    if (mCreated && !mReplaced) ::unlink(mTemporary.c_str());
    mGathered.clear();
    KeptBuffer() = std::move(mGathered);
}

bool KMReplacement::IsTargetLocked() const {
    return mTargetExists && KMLockedMode::IsLocked(mTargetInfo.st_mode);
}

bool KMReplacement::Create() {
    // O_EXCL: never a file or link another save or process put there.
    int descriptor;
    do {
        descriptor = ::open(mTemporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        if (errno == EEXIST) return false;
        ThrowErrno(errno);
    }
    mDescriptor = descriptor;
    mCreated = true;
    return true;
}

void KMReplacement::Write(std::string_view bytes) {
    if (bytes.size() >= kDirectBytes) {
        // A large piece goes from where it is, after the bytes gathered before it, in one call.
        WriteOut(mGathered, bytes);
        mGathered.clear();
        return;
    }
    if (mGathered.size() + bytes.size() > kWriteStep) {
        WriteOut(mGathered, {});
        mGathered.clear();
    }
    mGathered.append(bytes);
}

void KMReplacement::WriteOut(std::string_view first, std::string_view second) {
    if (mDescriptor < 0) ThrowErrno(EBADF);
    const std::size_t total = first.size() + second.size();
    while (!first.empty() || !second.empty()) {
        iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                          {const_cast<char*>(second.data()), second.size()}};
        const ssize_t written =
            ::writev(mDescriptor, first.empty() ? parts + 1 : parts, first.empty() ? 1 : 2);
        if (written < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno);
        }
        const std::size_t fromFirst = std::min(first.size(), static_cast<std::size_t>(written));
        first.remove_prefix(fromFirst);
        second.remove_prefix(static_cast<std::size_t>(written) - fromFirst);
    }
    // A large content is on its way to the disk while the rest is made: the final flush waits
    // for its tail only.
    mUnsynced += total;
    if (mUnsynced < kSyncStep) return;
    mUnsynced = 0;
    if (!mSync) mSync = std::make_unique<KMBackgroundSync>(mDescriptor);
    mSync->Request();
}

void KMReplacement::Restart() {
    mGathered.clear();
    mUnsynced = 0;
    if (mDescriptor < 0) ThrowErrno(EBADF);
    if (::ftruncate(mDescriptor, 0) != 0 || ::lseek(mDescriptor, 0, SEEK_SET) < 0) ThrowErrno(errno);
}

// Only root gives a file to another user, but an owner may still give it any group of theirs, so
// a save by a member of the file's group keeps the group. The set-id bits stay only with the owner
// and group they were set for. Taken after the content is written, as a write clears set-id bits.
bool KMReplacement::TakeModeAndOwner() {
    if (!mTargetExists) return false;
    const struct stat& info = mTargetInfo;
    struct stat taken {};
    if (::fstat(mDescriptor, &taken) != 0) ThrowErrno(errno);
    bool changed = false;
    if (taken.st_uid != info.st_uid || taken.st_gid != info.st_gid) {
        changed = true;
        if (::fchown(mDescriptor, info.st_uid, info.st_gid) != 0) {
            if (errno != EPERM) ThrowErrno(errno);
            if (::fchown(mDescriptor, static_cast<uid_t>(-1), info.st_gid) != 0 && errno != EPERM)
                ThrowErrno(errno);
        }
        if (::fstat(mDescriptor, &taken) != 0) ThrowErrno(errno);
    }
    mode_t mode = info.st_mode & 07777;
    if (taken.st_uid != info.st_uid) mode &= ~static_cast<mode_t>(S_ISUID);
    if (taken.st_gid != info.st_gid) mode &= ~static_cast<mode_t>(S_ISGID);
    // The mode is set after, as a change of owner may clear bits.
    if (changed || (taken.st_mode & 07777) != mode) {
        changed = true;
        if (::fchmod(mDescriptor, mode) != 0) ThrowErrno(errno);
    }
    return changed;
}

void KMReplacement::Finish() {
    if (mDescriptor < 0) ThrowErrno(EBADF);
    WriteOut(mGathered, {});
    mGathered.clear();
    // A failed background sync may have taken the file's write error with it: it is reported
    // here, as the final flush would have reported it.
    if (mSync)
        if (const int error = mSync->Finish()) ThrowErrno(error);
    // The data and what reading it back needs (its length, where its blocks are; for a new file
    // its inode) must be on the disk before the rename: fdatasync is that. Owner and mode are
    // metadata it does not wait for, so when they were changed here fsync carries them too: a
    // power cut must not leave a private file readable by others.
    const bool changed = TakeModeAndOwner();
    const int flushed = changed ? ::fsync(mDescriptor) : ::fdatasync(mDescriptor);
    // Files that cannot be synchronised (some special file systems) have nothing to make durable.
    if (flushed != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno);
    const int descriptor = std::exchange(mDescriptor, -1);
    // Some file systems report a failed write only here.
    if (::close(descriptor) != 0 && errno != EINTR) ThrowErrno(errno);
    // The old file's blocks are freed when this goes, off the saving thread.
    std::optional<KMReplacedFile> replaced;
    if (mTargetExists && S_ISREG(mTargetInfo.st_mode)) replaced.emplace(mTarget);
    if (::rename(mTemporary.c_str(), mTarget.c_str()) != 0) ThrowErrno(errno);
    mReplaced = true;
    // The file is replaced by now; flushing the folder makes the rename itself durable. Some file
    // systems cannot flush a folder, and the save has happened either way.
    KMFiles::FlushToDisk(mFolder, O_RDONLY | O_DIRECTORY);
}
