/*
 * Sorts error numbers into two exceptions, so that callers can tell a lack of space from other
 * file failures.
 */
#include "platform/Files/detail/KMFileErrors.h"

#include <cerrno>
#include <cstdint>

#include "Common/Core/KVException.h"

namespace KMFiles {

void ThrowFileError(int error) {
    if (error == ENOSPC || error == EDQUOT) throw KVDiskFullException(error);
    throw KVFileException(static_cast<std::int32_t>(error));
}

}  // namespace KMFiles
