#include "platform/Files/detail/KMReplacedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>

KMReplacedFile::KMReplacedFile(const std::string& path) {
    // Non-blocking: a FIFO put where the file was must not hold the save up.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return;
    }
    mDescriptor = descriptor;
}

KMReplacedFile::~KMReplacedFile() {
    if (mDescriptor < 0) return;
    const int descriptor = mDescriptor;
    try {
        std::thread([descriptor] { ::close(descriptor); }).detach();
    } catch (const std::system_error&) {
        ::close(descriptor);
    }
}
