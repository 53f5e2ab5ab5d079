#include "platform/Files/detail/KMReplacement.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/Files/KMLockedMode.h"
#include "platform/Files/detail/KMBackgroundSync.h"
#include "platform/Files/detail/KMFileCalls.h"
#include "platform/Files/detail/KMSealedTemporary.h"

KMReplacement::KMReplacement(std::string folder, const std::string& temporaryName, const std::string& name)
    : mFolder(std::move(folder)),
      mTemporary(mFolder + temporaryName),
      mTarget(mFolder + name),
      mGathered(KMFiles::TakeGatherBuffer()) {
    if (::stat(mTarget.c_str(), &mTargetInfo) == 0) {
        mTargetExists = true;
    } else if (errno != ENOENT) {
        KMFiles::ThrowFileError(errno);
    }
    mGathered.reserve(kWriteStep);
}

KMReplacement::~KMReplacement() {
    if (mSync) mSync->Finish();
    if (mDescriptor >= 0) ::close(mDescriptor);
    if (mCreated && !mReplaced) ::unlink(mTemporary.c_str());
    KMFiles::GiveGatherBuffer(mDeferred ? mDeferred->TakeBuffer() : std::move(mGathered));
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
        KMFiles::ThrowFileError(errno);
    }
    mDescriptor = descriptor;
    mCreated = true;
    return true;
}

void KMReplacement::DeferWrites() {
    if (!mDeferred) mDeferred.emplace(std::exchange(mGathered, std::string()));
}

void KMReplacement::WriteShared(std::string_view bytes, const std::shared_ptr<const void>& keeper) {
    if (mDeferred) {
        mDeferred->AppendShared(bytes, keeper);
        return;
    }
    Write(bytes);
}

void KMReplacement::Write(std::string_view bytes) {
    if (mDeferred) {
        mDeferred->Append(bytes);
        return;
    }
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
    const std::size_t total = first.size() + second.size();
    KMFiles::WriteAll(mDescriptor, first, second);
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
    if (mDeferred) {
        mDeferred->Clear();
        return;
    }
    if (mDescriptor < 0) KMFiles::ThrowFileError(EBADF);
    if (::ftruncate(mDescriptor, 0) != 0 || ::lseek(mDescriptor, 0, SEEK_SET) < 0)
        KMFiles::ThrowFileError(errno);
}

KVReplacement::Completion KMReplacement::Seal() {
    if (mDescriptor < 0) KMFiles::ThrowFileError(EBADF);
    KMSealedTemporary::Rest rest;
    if (mDeferred) {
        rest.unwritten = std::move(mDeferred);
        mDeferred.reset();
        if (mTargetExists) rest.modeFrom = mTargetInfo;
    } else {
        WriteOut(mGathered, {});
        mGathered.clear();
        // Taken after the content is written, as a write clears set-id bits.
        if (mTargetExists && KMFiles::TakeModeAndOwner(mDescriptor, mTargetInfo))
            rest.flush = KMSealedTemporary::Flush::kDataAndMetadata;
    }
    rest.sync = std::move(mSync);
    KMSealedTemporary::Paths paths{mFolder, mTemporary, mTarget};
    const bool replacesRegular = mTargetExists && S_ISREG(mTargetInfo.st_mode);
    // From here the sealed temporary removes the file unless it takes the target's place.
    mCreated = false;
    auto sealed = std::make_shared<KMSealedTemporary>(std::exchange(mDescriptor, -1), std::move(paths),
                                                      replacesRegular, std::move(rest));
    return [sealed] { sealed->Complete(); };
}
