#pragma once
// Making written files and renames durable: what the system holds of a file or folder is written
// to the disk before a save counts as done.

#include <fcntl.h>

#include <string>

namespace KMFiles {

// Writes what the system holds of the file (flags O_RDONLY) or folder (O_RDONLY | O_DIRECTORY) at
// `path` to the disk; answers 0, or the system's error number.
int FlushToDisk(const std::string& path, int flags);

}  // namespace KMFiles
