#include "platform/Files/KMFileStreamImp.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Files/detail/KMBackgroundSync.h"
#include "platform/Files/detail/KMFileCalls.h"

namespace {

// How many bytes written in the background mode ask for another sync: a few syncs for a large
// document, none for a small one.
constexpr std::size_t kBackgroundSyncStep = 512 * 1024;

// Stream positions and lengths are int32 byte counts.
int CheckedInt(off_t value) {
    if (value > INT_MAX) KMFiles::ThrowFileError(EOVERFLOW);
    return static_cast<int>(value);
}

}  // namespace

KMFileStreamImp::KMFileStreamImp(const KVFile& file) : KVFileStreamImp(file) {}

KMFileStreamImp::~KMFileStreamImp() {
    Close();
}

void KMFileStreamImp::CheckOpen() const {
    if (mDescriptor < 0) KMFiles::ThrowFileError(EBADF);
}

int KMFileStreamImp::Open(int mode) {
    Close();
    const std::string path = GetFile().GetPath();
    const int flags = (mode == 1 ? (O_RDWR | O_CREAT) : O_RDONLY) | O_CLOEXEC;
    int fd;
    do {
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return error;
    }
    mDescriptor = fd;
    return 0;
}

void KMFileStreamImp::Close() {
    if (mDescriptor < 0) return;
    // The background thread syncs this descriptor: it is done before the descriptor goes.
    FinishBackgroundSync();
    mSync.reset();
    ::close(mDescriptor);
    mDescriptor = -1;
}

void KMFileStreamImp::Write(const void* source, int count) {
    CheckOpen();
    const auto* bytes = static_cast<const char*>(source);
    while (count > 0) {
        const ssize_t written = ::write(mDescriptor, bytes, static_cast<size_t>(count));
        if (written < 0) {
            if (errno == EINTR) continue;
            KMFiles::ThrowFileError(errno);
        }
        bytes += written;
        count -= static_cast<int>(written);
        if (mSync && (mUnsynced += static_cast<std::size_t>(written)) >= kBackgroundSyncStep) {
            mUnsynced = 0;
            mSync->Request();
        }
    }
}

int KMFileStreamImp::Read(void* destination, int count) {
    CheckOpen();
    auto* bytes = static_cast<char*>(destination);
    int total = 0;
    while (total < count) {
        const ssize_t read = ::read(mDescriptor, bytes + total, static_cast<size_t>(count - total));
        if (read < 0) {
            if (errno == EINTR) continue;
            KMFiles::ThrowFileError(errno);
        }
        if (read == 0) break;  // end of the file
        total += static_cast<int>(read);
    }
    return total;
}

int KMFileStreamImp::GetPosition() {
    CheckOpen();
    const off_t position = ::lseek(mDescriptor, 0, SEEK_CUR);
    if (position < 0) KMFiles::ThrowFileError(errno);
    return CheckedInt(position);
}

void KMFileStreamImp::SetPosition(int position) {
    CheckOpen();
    if (::lseek(mDescriptor, position, SEEK_SET) < 0) KMFiles::ThrowFileError(errno);
}

int KMFileStreamImp::GetLength() {
    CheckOpen();
    struct stat info {};
    if (::fstat(mDescriptor, &info) != 0) KMFiles::ThrowFileError(errno);
    return CheckedInt(info.st_size);
}

void KMFileStreamImp::SetLength(int length) {
    CheckOpen();
    int result;
    do {
        result = ::ftruncate(mDescriptor, length);
    } while (result != 0 && errno == EINTR);
    if (result != 0) KMFiles::ThrowFileError(errno);
}

void KMFileStreamImp::SyncInBackground() {
    CheckOpen();
    if (!mSync) mSync = std::make_unique<KMBackgroundSync>(mDescriptor);
}

int KMFileStreamImp::FinishBackgroundSync() {
    return mSync ? mSync->Finish() : 0;
}

void KMFileStreamImp::Flush() {
    CheckOpen();
    // A failed background sync may have taken the file's write error with it: it is reported
    // here, as the final sync would have reported it.
    if (const int error = FinishBackgroundSync()) KMFiles::ThrowFileError(error);
    // Files that cannot be synchronised (pipes, some special files) have nothing to make durable.
    if (::fsync(mDescriptor) != 0 && errno != EINVAL && errno != EROFS) KMFiles::ThrowFileError(errno);
}
