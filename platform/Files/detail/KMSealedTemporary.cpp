#include "platform/Files/detail/KMSealedTemporary.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "platform/Files/detail/KMBackgroundSync.h"
#include "platform/Files/detail/KMFileCalls.h"
#include "platform/Files/detail/KMFlushToDisk.h"
#include "platform/Files/detail/KMReplacedFile.h"

KMSealedTemporary::KMSealedTemporary(int descriptor, Paths paths, bool replacesRegular, Rest rest)
    : mDescriptor(descriptor),
      mPaths(std::move(paths)),
      mReplacesRegular(replacesRegular),
      mRest(std::move(rest)) {}

KMSealedTemporary::~KMSealedTemporary() {
    // The sync thread uses the descriptor: it ends first.
    mRest.sync.reset();
    if (mDescriptor >= 0) ::close(mDescriptor);
    if (!mReplaced) ::unlink(mPaths.temporary.c_str());
    // The keepers of the pieces taken by reference are let go with the bytes, where the
    // completion ends.
    if (mRest.unwritten) KMFiles::GiveGatherBuffer(mRest.unwritten->TakeBuffer());
}

void KMSealedTemporary::Complete() {
    if (mDescriptor < 0) KMFiles::ThrowFileError(EBADF);
    // A failed background sync may have taken the file's write error with it: it is reported
    // here, as the final flush would have reported it.
    if (mRest.sync)
        if (const int error = mRest.sync->Finish()) KMFiles::ThrowFileError(error);
    if (mRest.unwritten) mRest.unwritten->WriteTo(mDescriptor);
    if (mRest.modeFrom && KMFiles::TakeModeAndOwner(mDescriptor, *mRest.modeFrom))
        mRest.flush = Flush::kDataAndMetadata;
    // The data and what reading it back needs (its length, where its blocks are; for a new file
    // its inode) must be on the disk before the rename: fdatasync is that. Owner and mode are
    // metadata it does not wait for, so fsync carries them when they were changed.
    const int flushed =
        mRest.flush == Flush::kDataAndMetadata ? ::fsync(mDescriptor) : ::fdatasync(mDescriptor);
    // Files that cannot be synchronised (some special file systems) have nothing to make durable.
    if (flushed != 0 && errno != EINVAL && errno != EROFS) KMFiles::ThrowFileError(errno);
    const int descriptor = std::exchange(mDescriptor, -1);
    // Some file systems report a failed write only here.
    if (::close(descriptor) != 0 && errno != EINTR) KMFiles::ThrowFileError(errno);
    // The old file's blocks are freed when this goes, on the save thread's clean-up.
    std::optional<KMReplacedFile> replaced;
    if (mReplacesRegular) replaced.emplace(mPaths.target);
    if (::rename(mPaths.temporary.c_str(), mPaths.target.c_str()) != 0) KMFiles::ThrowFileError(errno);
    mReplaced = true;
    // The file is replaced by now; flushing the folder makes the rename itself durable. Some file
    // systems cannot flush a folder, and the save has happened either way.
    KMFiles::FlushToDisk(mPaths.folder, O_RDONLY | O_DIRECTORY);
}
