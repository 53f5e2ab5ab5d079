#include "platform/Files/detail/KMReplacedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include "Common/Files/KVSaveThread.h"

KMReplacedFile::KMReplacedFile(const std::string& path) {
    // Non-blocking: a FIFO put where the file was must not hold the save up.
    mDescriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

KMReplacedFile::~KMReplacedFile() {
    if (mDescriptor < 0) return;
    const int descriptor = mDescriptor;
    KVSaveThread::Post([descriptor] { ::close(descriptor); }, KVSaveThread::Kind::kCleanUp);
}
