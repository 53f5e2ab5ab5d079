#pragma once
// Turning a system error number of a file operation into the exception the program throws.

namespace KMFiles {

// Throws KVDiskFullException for a full disk or quota, KVFileException otherwise.
[[noreturn]] void ThrowFileError(int error);

}  // namespace KMFiles
