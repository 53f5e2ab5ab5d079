#pragma once
// A test fixture with a started engine: the memory manager is initialised (default ceiling) and
// the engine started in SetUp; both are stopped in TearDown, which frees every block left.

#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"
#include "engine/port/detail/TEPortMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace TextEngine::Testing {

// Blocks in the manager's master table: all of them, or those carrying one tag.
std::int64_t LiveBlocks(MemoryGlobals* memory);
std::int64_t BlocksWithTag(MemoryGlobals* memory, std::uint64_t tag);

// While it lives, the port's allocator grants `allowed` more requests (allocations and resizes)
// and refuses every one after them.
class AllocationLimit {
public:
    explicit AllocationLimit(int allowed);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    PortAllocator mPrevious;
};

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MemoryGlobals* Memory() { return &mState->memory; }
    EngineGlobals* Globals() { return &mState->globals; }

private:
    // Both records are large and their addresses are kept by every block, so they live on the heap.
    struct State {
        MemoryGlobals memory{};
        EngineGlobals globals{};
    };
    std::unique_ptr<State> mState = std::make_unique<State>();
    bool mStarted = false;
};

}  // namespace TextEngine::Testing
