#pragma once
// Limits the process's address space so that no new thread stack fits: for tests of what a
// failed thread start does. Meant for a death test's child process only.

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/KVUnderSanitizer.h"

namespace kvtest {

// The process's address space in bytes, from /proc/self/statm.
inline long AddressSpaceBytes() {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<long>(sysconf(_SC_PAGESIZE));
}

// From now on the address space may grow by a megabyte only. A sanitizer's reserved address
// space leaves no room to limit: tests skip under KORVEL_UNDER_SANITIZER.
inline void LeaveNoRoomForAThread() {
    rlimit tight{};
    getrlimit(RLIMIT_AS, &tight);
    tight.rlim_cur = static_cast<rlim_t>(AddressSpaceBytes() + (1l << 20));
    setrlimit(RLIMIT_AS, &tight);
}

}  // namespace kvtest
