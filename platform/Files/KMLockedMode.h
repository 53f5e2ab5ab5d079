#pragma once
// A locked file on Linux: one that nobody may write. The file specs lock and unlock by these
// bits, and a save reads the lock of the file it replaces by them.

#include <sys/stat.h>

namespace KMLockedMode {

// The write permissions of owner, group and others.
constexpr mode_t kAllWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// Whether a file of this mode is locked.
constexpr bool IsLocked(mode_t mode) {
    return (mode & kAllWrite) == 0;
}

}  // namespace KMLockedMode
