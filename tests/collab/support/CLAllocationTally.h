#pragma once
// CLAllocationTally: counts the large heap blocks a process holds at once, for the tests and the
// benchmark of a script's hand-over (how many copies of one payload are alive together).

#include <cstddef>
#include <cstdint>

namespace collabtest {

// While a tally runs, every block of at least `minBytes` the process allocates (malloc, calloc,
// realloc, and so new) is followed until it is freed: the most of them alive at once and their
// bytes then, and the largest sum of their bytes. The process's allocation functions are this
// file's (they hand every call on to the C library's), except in sanitizer builds, whose own
// allocator stays: there Available is false and a tally counts nothing. One tally at a time.
class CLAllocationTally {
public:
    static bool Available();
    explicit CLAllocationTally(std::size_t minBytes);
    ~CLAllocationTally();
    CLAllocationTally(const CLAllocationTally&) = delete;
    CLAllocationTally& operator=(const CLAllocationTally&) = delete;

    // The blocks allocated since the tally started that are still alive.
    int Alive() const;
    int MostAtOnce() const;
    // The bytes of the blocks when they were most at once, and the largest sum at any time.
    std::int64_t BytesAtMost() const;
    std::int64_t PeakBytes() const;
};

}  // namespace collabtest
