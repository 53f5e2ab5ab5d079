#include "tests/engine/support/TEMemoryTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace TextEngine::Testing {

namespace {

std::size_t sFailFrom = 0;
int sFailTimes = 0;  // -1: always
int sFailures = 0;
std::int64_t sLive = 0;

// After FailFrom(64, 2), the next two requests of 64 bytes or more fail, while smaller ones pass
// and use up nothing. A count of -1 is never lowered, so failures go on until Heal.
bool ShouldFail(std::size_t size) {
    if (sFailTimes == 0 || size < sFailFrom) return false;
    if (sFailTimes > 0) --sFailTimes;
    ++sFailures;
    return true;
}

void* TestAllocate(std::size_t size) {
    if (ShouldFail(size)) return nullptr;
    void* block = std::malloc(size);
    if (block) ++sLive;
    return block;
}

void* TestReallocate(void* block, std::size_t size) {
    // A refused resize leaves the old block untouched and still live, as realloc itself does.
    if (ShouldFail(size)) return nullptr;
    return std::realloc(block, size);
}

void TestRelease(void* block) {
    if (block) --sLive;
    std::free(block);
}

std::int64_t ProbeFree(MemoryGlobals*, MemoryRef spare, std::int64_t wanted) {
    ++FreeMemoryProbe::calls;
    FreeMemoryProbe::lastWanted = wanted;
    FreeMemoryProbe::lastSpare = spare;
    return FreeMemoryProbe::freed;
}

std::uint8_t* DataOf(MemoryRef ref) {
    // A block's data begins right after its header.
    return static_cast<std::uint8_t*>(ref->block) + sizeof(BlockHeader);
}

}  // namespace

TestAllocator::TestAllocator() {
    sFailFrom = 0;
    sFailTimes = 0;
    sFailures = 0;
    sLive = 0;
    PortAllocator allocator;
    allocator.allocate = TestAllocate;
    allocator.reallocate = TestReallocate;
    allocator.release = TestRelease;
    mPrevious = SetPortAllocator(allocator);
}

TestAllocator::~TestAllocator() {
    SetPortAllocator(mPrevious);
}

void TestAllocator::FailFrom(std::size_t minBytes, int times) {
    sFailFrom = minBytes;
    sFailTimes = times;
}

// Stops further failures but keeps the tally, so a test can still read Failures afterwards.
void TestAllocator::Heal() {
    sFailTimes = 0;
}

std::int64_t TestAllocator::Live() const {
    return sLive;
}

int TestAllocator::Failures() const {
    return sFailures;
}

std::int64_t FreeMemoryProbe::freed = 0;
int FreeMemoryProbe::calls = 0;
std::int64_t FreeMemoryProbe::lastWanted = 0;
MemoryRef FreeMemoryProbe::lastSpare = nullptr;

void FreeMemoryProbe::Install(MemoryGlobals* globals, std::int64_t bytesFreed) {
    freed = bytesFreed;
    calls = 0;
    lastWanted = 0;
    lastSpare = nullptr;
    globals->freeMemoryProc = ProbeFree;
}

std::map<MemoryRef, std::vector<std::uint8_t>> SidePurger::store;
std::vector<MemoryRef> SidePurger::purged;
std::deque<Status> SidePurger::restoreResults;
Status SidePurger::purgeResult = 0;
int SidePurger::disposeCalls = 0;

void SidePurger::Reset() {
    store.clear();
    purged.clear();
    restoreResults.clear();
    purgeResult = 0;
    disposeCalls = 0;
}

// Purges by copying a block's data into a map and shrinking the block, and restores it from there.
// The header stays in the shrunken block, so its record size and count still tell how many bytes
// to bring back.
Status SidePurger::Proc(MemoryRef ref, MemoryGlobals* globals, std::int16_t verb) {
    if (!ref) return 0;
    BlockHeader* header = GetHeader(ref);
    const std::int64_t bytes = RecordBytes(header->recordSize, header->count);
    // Kept so that the bytes in use can be corrected at the end by whatever the resize changed.
    const std::int64_t oldSize = ref->size;
    switch (verb) {
        case kPurgeVerbPurge:
            // A scripted failure returns before anything is copied or changed.
            if (purgeResult != 0) return purgeResult;
            // The copy must be taken before the block shrinks to its header and 16 bytes, which
            // cuts the data off.
            store[ref].assign(DataOf(ref), DataOf(ref) + bytes);
            header->allocated = header->count;
            PortResizeBlock(ref, static_cast<std::int64_t>(sizeof(BlockHeader)) + 16);
            // The header is fetched again because the resize may have moved the block.
            GetHeader(ref)->purgeState |= kPurgePurged;
            purged.push_back(ref);
            break;
        case kPurgeVerbRestore: {
            // Each restore takes one scripted result from the front; a zero, or an empty queue,
            // lets the restore go ahead.
            if (!restoreResults.empty()) {
                const Status result = restoreResults.front();
                restoreResults.pop_front();
                if (result != 0) return result;
            }
            // If the block can't grow, the saved copy stays in the map and the purged flag stays
            // set, so a later restore can still succeed.
            if (!PortResizeBlock(ref, static_cast<std::int64_t>(sizeof(BlockHeader)) + bytes))
                return kOutOfMemory;
            const std::vector<std::uint8_t>& kept = store[ref];
            // The smaller of the two sizes is copied, so neither the saved bytes nor the block is
            // overrun.
            std::memcpy(DataOf(ref), kept.data(),
                        std::min<std::size_t>(kept.size(), static_cast<std::size_t>(bytes)));
            store.erase(ref);
            header = GetHeader(ref);
            header->purgeState &= static_cast<std::uint16_t>(~kPurgePurged);
            header->allocated = header->count;
            break;
        }
        case kPurgeVerbDispose:
            ++disposeCalls;
            store.erase(ref);
            break;
        default:
            break;
    }
    globals->bytesInUse += ref->size - oldSize;
    return 0;
}

void MemoryFixture::SetUp() {
    SidePurger::Reset();
    InitMemoryManager(&globals, 0);
}

void MemoryFixture::TearDown() {
    ShutdownMemoryManager(&globals);
    // Checked only after shut-down, which releases the manager's own blocks too.
    EXPECT_EQ(allocator.Live(), 0) << "blocks left after shut-down";
}

MemoryRef MemoryFixture::NewBytes(std::int64_t count, std::int16_t growBy) {
    MemoryRef ref = NewMemory(&globals, 1, count, growBy, ClearMode::kClear);
    std::uint8_t* data = DataOf(ref);
    // Bytes count upwards and wrap at 256, so byte 257 holds 1 and a test can recognise moved or
    // lost data.
    for (std::int64_t i = 0; i < count; ++i) data[i] = static_cast<std::uint8_t>(i);
    return ref;
}

std::vector<std::uint8_t> MemoryFixture::Bytes(MemoryRef ref) {
    MemoryLock lock(ref);
    const auto* data = lock.As<std::uint8_t>();
    return std::vector<std::uint8_t>(data, data + GetByteSize(ref));
}

}  // namespace TextEngine::Testing
