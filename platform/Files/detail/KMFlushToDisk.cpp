/*
 * Opens the path just to fsync it, and reports a failure as an error number instead of throwing.
 */
#include "platform/Files/detail/KMFlushToDisk.h"

#include <unistd.h>

#include <cerrno>

namespace KMFiles {

int FlushToDisk(const std::string& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0) return errno;
    // errno is saved before close, which may overwrite it.
    const int result = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return result;
}

}  // namespace KMFiles
