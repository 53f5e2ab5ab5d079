#pragma once
// Test support for the memory manager: an allocator that can be told to fail and that counts the
// blocks still live, a fixture owning started memory globals, and a purge procedure that keeps
// purged contents on the side.

#include "engine/core/TEFailure.h"
#include "engine/memory/TEMemory.h"
#include "engine/port/detail/TEPortMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace TextEngine::Testing {

// Installed for its lifetime in place of the C library allocator.
class TestAllocator {
public:
    TestAllocator();
    ~TestAllocator();
    TestAllocator(const TestAllocator&) = delete;
    TestAllocator& operator=(const TestAllocator&) = delete;

    // Requests of at least minBytes fail, `times` times (-1: until Heal).
    void FailFrom(std::size_t minBytes, int times = -1);
    void Heal();
    std::int64_t Live() const;  // blocks allocated and not yet released
    int Failures() const;       // requests refused so far

private:
    PortAllocator mPrevious;
};

// Free-memory procedure under test control: answers `freed` and records what it was asked.
struct FreeMemoryProbe {
    static void Install(MemoryGlobals* globals, std::int64_t freed);
    static std::int64_t freed;
    static int calls;
    static std::int64_t lastWanted;
    static MemoryRef lastSpare;
};

// A purge procedure that keeps contents in memory: verb 1 shrinks the block to header + 16
// bytes, verb 2 grows it back (after answering any scripted results first), verb 3 forgets.
struct SidePurger {
    static Status Proc(MemoryRef ref, MemoryGlobals* globals, std::int16_t verb);
    static void Reset();
    static std::map<MemoryRef, std::vector<std::uint8_t>> store;
    static std::vector<MemoryRef> purged;  // in purge order
    static std::deque<Status> restoreResults;
    static Status purgeResult;
    static int disposeCalls;
};

class MemoryFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A block of count bytes 0, 1, 2, ... (record size 1).
    MemoryRef NewBytes(std::int64_t count, std::int16_t growBy = 0);
    std::vector<std::uint8_t> Bytes(MemoryRef ref);

    TestAllocator allocator;
    MemoryGlobals globals;
};

// Runs body in a frame and answers its status (0 when it finished).
template <class Body>
Status StatusOf(MemoryGlobals* globals, Body body) {
    return Protect(globals, body);
}

}  // namespace TextEngine::Testing
