#include "platform/Files/detail/KMReplacement.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/Files/detail/KMBackgroundSync.h"
#include "platform/Files/detail/KMFileErrors.h"
#include "platform/Files/detail/KMSealedTemporary.h"

namespace {

constexpr mode_t kAllWrite = S_IWUSR | S_IWGRP | S_IWOTH;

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
        KMFiles::ThrowFileError(errno);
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
    return mTargetExists && (mTargetInfo.st_mode & kAllWrite) == 0;
}

bool KMReplacement::Create() {
    // O_EXCL: never a file or link another save or process put there.
    int descriptor;
    do {
        descriptor = ::open(mTemporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        if (errno == EEXIST) return false;
        KMFiles::ThrowFileError(errno);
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
    if (mDescriptor < 0) KMFiles::ThrowFileError(EBADF);
    const std::size_t total = first.size() + second.size();
    while (!first.empty() || !second.empty()) {
        iovec parts[2] = {{const_cast<char*>(first.data()), first.size()},
                          {const_cast<char*>(second.data()), second.size()}};
        const ssize_t written =
            ::writev(mDescriptor, first.empty() ? parts + 1 : parts, first.empty() ? 1 : 2);
        if (written < 0) {
            if (errno == EINTR) continue;
            KMFiles::ThrowFileError(errno);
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
    if (mDescriptor < 0) KMFiles::ThrowFileError(EBADF);
    if (::ftruncate(mDescriptor, 0) != 0 || ::lseek(mDescriptor, 0, SEEK_SET) < 0) KMFiles::ThrowFileError(errno);
}

// Only root gives a file to another user, but an owner may still give it any group of theirs, so
// a save by a member of the file's group keeps the group. The set-id bits stay only with the owner
// and group they were set for. Taken after the content is written, as a write clears set-id bits.
bool KMReplacement::TakeModeAndOwner() {
    if (!mTargetExists) return false;
    const struct stat& info = mTargetInfo;
    struct stat taken {};
    if (::fstat(mDescriptor, &taken) != 0) KMFiles::ThrowFileError(errno);
    bool changed = false;
    if (taken.st_uid != info.st_uid || taken.st_gid != info.st_gid) {
        changed = true;
        if (::fchown(mDescriptor, info.st_uid, info.st_gid) != 0) {
            if (errno != EPERM) KMFiles::ThrowFileError(errno);
            if (::fchown(mDescriptor, static_cast<uid_t>(-1), info.st_gid) != 0 && errno != EPERM)
                KMFiles::ThrowFileError(errno);
        }
        if (::fstat(mDescriptor, &taken) != 0) KMFiles::ThrowFileError(errno);
    }
    mode_t mode = info.st_mode & 07777;
    if (taken.st_uid != info.st_uid) mode &= ~static_cast<mode_t>(S_ISUID);
    if (taken.st_gid != info.st_gid) mode &= ~static_cast<mode_t>(S_ISGID);
    // The mode is set after, as a change of owner may clear bits.
    if (changed || (taken.st_mode & 07777) != mode) {
        changed = true;
        if (::fchmod(mDescriptor, mode) != 0) KMFiles::ThrowFileError(errno);
    }
    return changed;
}

KVReplacement::Completion KMReplacement::Seal() {
    if (mDescriptor < 0) KMFiles::ThrowFileError(EBADF);
    WriteOut(mGathered, {});
    mGathered.clear();
    KMSealedTemporary::Paths paths{mFolder, mTemporary, mTarget};
    const bool replacesRegular = mTargetExists && S_ISREG(mTargetInfo.st_mode);
    const KMSealedTemporary::Flush flush =
        TakeModeAndOwner() ? KMSealedTemporary::Flush::kDataAndMetadata : KMSealedTemporary::Flush::kData;
    // From here the sealed temporary removes the file unless it takes the target's place.
    mCreated = false;
    auto sealed = std::make_shared<KMSealedTemporary>(std::exchange(mDescriptor, -1), std::move(paths),
                                                      replacesRegular, flush, std::move(mSync));
    return [sealed] { sealed->Complete(); };
}
