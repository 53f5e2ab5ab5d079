/*
 * Brackets each test with a running memory manager and engine, counts blocks by walking the
 * manager's master table, and can ration the port's allocator. The ration is one file-wide counter
 * that AllocationLimit sets, while its destructor puts back only the previous allocator functions.
 */
#include "tests/engine/support/TEEngineFixture.h"

#include "engine/core/TEFailure.h"

#include <cstdlib>

namespace TextEngine::Testing {
namespace {

template <class Visit>
void ForEachBlock(MemoryGlobals* memory, Visit visit) {
    if (!memory->masterTable) return;
    const auto* table = static_cast<const Handle*>(memory->masterTable);
    const auto* slots = static_cast<const MemoryRef*>(table->block);
    // The table's size is kept in bytes, so it is divided by the slot size; null slots are passed
    // over.
    const std::int64_t count = memory->masterTableBytes / static_cast<std::int64_t>(sizeof(MemoryRef));
    for (std::int64_t i = 0; i < count; ++i)
        if (slots[i]) visit(slots[i]);
}

int gAllowed = 0;

void* LimitedAllocate(std::size_t size) {
    // With a limit of 2, two requests see 2 and 1 and pass; the third sees 0 and gets null.
    return gAllowed-- > 0 ? std::malloc(size) : nullptr;
}

void* LimitedReallocate(void* block, std::size_t size) {
    return gAllowed-- > 0 ? std::realloc(block, size) : nullptr;
}

void Release(void* block) {
    std::free(block);
}

}  // namespace

AllocationLimit::AllocationLimit(int allowed) {
    gAllowed = allowed;
    mPrevious = SetPortAllocator({&LimitedAllocate, &LimitedReallocate, &Release});
}

AllocationLimit::~AllocationLimit() {
    SetPortAllocator(mPrevious);
}

std::int64_t LiveBlocks(MemoryGlobals* memory) {
    std::int64_t n = 0;
    ForEachBlock(memory, [&](MemoryRef) { ++n; });
    return n;
}

std::int64_t BlocksWithTag(MemoryGlobals* memory, std::uint64_t tag) {
    std::int64_t n = 0;
    ForEachBlock(memory, [&](MemoryRef ref) { n += GetMemoryTag(ref) == tag ? 1 : 0; });
    return n;
}

void EngineFixture::SetUp() {
    InitMemoryManager(Memory(), 0);
    StartEngine(Globals(), Memory());
    mStarted = true;
}

void EngineFixture::TearDown() {
    // The engine stops first, while the memory manager it was started with still runs.
    if (mStarted) StopEngine(Globals());
    ShutdownMemoryManager(Memory());
    mStarted = false;
}

}  // namespace TextEngine::Testing
