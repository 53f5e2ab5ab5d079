#include "tests/collab/support/CLAllocationTally.h"

#include <atomic>
#include <cstdlib>

#include "tests/support/KVUnderSanitizer.h"

// A sanitizer's allocator replaces the one the tally wraps.
#if defined(KORVEL_UNDER_SANITIZER)
#define KORVEL_TALLY_OFF 1
#endif

namespace {

// The followed blocks: a fixed table (no allocation of its own), under a spin lock. Only blocks
// above the tally's size are entered, so the table stays small; a block that finds no room is
// counted as if it were never allocated.
constexpr int kSlots = 256;
struct Block {
    void* address;
    std::size_t bytes;
};
struct Table {
    std::atomic_flag lock = ATOMIC_FLAG_INIT;
    std::atomic<std::size_t> minBytes{0};  // 0: no tally runs
    std::atomic<int> entries{0};           // blocks in the table (a freed one is looked up while any are)
    Block blocks[kSlots];
    int alive = 0;
    int mostAtOnce = 0;
    std::int64_t bytes = 0;
    std::int64_t bytesAtMost = 0;
    std::int64_t peakBytes = 0;
};
Table table;

struct Locked {
    Locked() {
        while (table.lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Locked() { table.lock.clear(std::memory_order_release); }
};

[[maybe_unused]] void Enter(void* address, std::size_t bytes) {
    const std::size_t least = table.minBytes.load(std::memory_order_relaxed);
    if (!address || least == 0 || bytes < least) return;
    Locked locked;
    for (Block& block : table.blocks) {
        if (block.address) continue;
        block = {address, bytes};
        table.entries.fetch_add(1, std::memory_order_relaxed);
        ++table.alive;
        table.bytes += static_cast<std::int64_t>(bytes);
        if (table.alive > table.mostAtOnce) {
            table.mostAtOnce = table.alive;
            table.bytesAtMost = table.bytes;
        }
        if (table.bytes > table.peakBytes) table.peakBytes = table.bytes;
        return;
    }
}

[[maybe_unused]] void Leave(void* address) {
    if (!address || table.entries.load(std::memory_order_relaxed) == 0) return;
    Locked locked;
    for (Block& block : table.blocks) {
        if (block.address != address) continue;
        block.address = nullptr;
        table.entries.fetch_sub(1, std::memory_order_relaxed);
        --table.alive;
        table.bytes -= static_cast<std::int64_t>(block.bytes);
        return;
    }
}

}  // namespace

#ifndef KORVEL_TALLY_OFF
// The C library's own allocation functions, which these hand every call on to.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* address, std::size_t size);
void __libc_free(void* address);

void* malloc(std::size_t size) {
    void* address = __libc_malloc(size);
    Enter(address, size);
    return address;
}

void* calloc(std::size_t count, std::size_t size) {
    void* address = __libc_calloc(count, size);
    Enter(address, count * size);
    return address;
}

void* realloc(void* address, std::size_t size) {
    Leave(address);
    void* moved = __libc_realloc(address, size);
    Enter(moved, size);
    return moved;
}

void free(void* address) {
    Leave(address);
    __libc_free(address);
}
}
#endif

namespace collabtest {

bool CLAllocationTally::Available() {
#ifdef KORVEL_TALLY_OFF
    return false;
#else
    return true;
#endif
}

CLAllocationTally::CLAllocationTally(std::size_t minBytes) {
    Locked locked;
    table.alive = table.mostAtOnce = 0;
    table.bytes = table.bytesAtMost = table.peakBytes = 0;
    table.minBytes.store(minBytes == 0 ? 1 : minBytes);
}

CLAllocationTally::~CLAllocationTally() {
    table.minBytes.store(0);
    // Blocks still followed are let go: the next tally starts from none.
    Locked locked;
    for (Block& block : table.blocks) block.address = nullptr;
    table.entries.store(0);
}

int CLAllocationTally::Alive() const {
    Locked locked;
    return table.alive;
}

int CLAllocationTally::MostAtOnce() const {
    Locked locked;
    return table.mostAtOnce;
}

std::int64_t CLAllocationTally::BytesAtMost() const {
    Locked locked;
    return table.bytesAtMost;
}

std::int64_t CLAllocationTally::PeakBytes() const {
    Locked locked;
    return table.peakBytes;
}

}  // namespace collabtest
