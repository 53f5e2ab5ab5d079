/*
 * Checks the port's memory handles, where a handle record and its data block are two allocations
 * made and freed together. The test allocator goes in before the first block is made, so a live
 * count of zero at the end shows that both were given back.
 */
#include "engine/port/detail/TEPortMemory.h"

#include "tests/engine/support/TEMemoryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace TextEngine {
namespace {

TEST(PortMemoryTest, NewBlockIsZeroedWhenAsked) {
    Testing::TestAllocator allocator;
    Handle* handle = PortNewBlock(64, ClearMode::kClear);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->size, 64);
    const auto* bytes = static_cast<const std::uint8_t*>(handle->block);
    EXPECT_EQ(std::count(bytes, bytes + 64, 0), 64);
    EXPECT_EQ(allocator.Live(), 2) << "the handle and its block";
    PortFreeBlock(handle);
    EXPECT_EQ(allocator.Live(), 0);
}

TEST(PortMemoryTest, EmptyBlockIsStillABlock) {
    Handle* handle = PortNewBlock(0, ClearMode::kKeep);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->size, 0);
    EXPECT_NE(handle->block, nullptr);
    PortFreeBlock(handle);
}

TEST(PortMemoryTest, NoHandleWhenEitherAllocationFails) {
    Testing::TestAllocator allocator;
    EXPECT_EQ(PortNewBlock(-1, ClearMode::kKeep), nullptr);
    // FailFrom takes the smallest size to refuse and the number of refusals. From 0 the handle,
    // asked for first, is refused; from 100 the smaller handle passes and its 100-byte block is
    // refused. The size -1 is turned down before any allocation, hence two failures in all.
    allocator.FailFrom(0, 1);  // the handle
    EXPECT_EQ(PortNewBlock(100, ClearMode::kKeep), nullptr);
    allocator.FailFrom(100, 1);  // the block
    EXPECT_EQ(PortNewBlock(100, ClearMode::kKeep), nullptr);
    EXPECT_EQ(allocator.Failures(), 2);
    EXPECT_EQ(allocator.Live(), 0) << "a handle without its block is given back";
}

TEST(PortMemoryTest, ResizeKeepsContentsAndFailureKeepsTheHandle) {
    Testing::TestAllocator allocator;
    Handle* handle = PortNewBlock(4, ClearMode::kKeep);
    ASSERT_NE(handle, nullptr);
    std::memcpy(handle->block, "abcd", 4);
    ASSERT_TRUE(PortResizeBlock(handle, 1000));
    EXPECT_EQ(handle->size, 1000);
    EXPECT_EQ(std::memcmp(handle->block, "abcd", 4), 0);
    // A refused resize must leave the old block in use, so its address is kept here to compare.
    void* block = handle->block;
    allocator.FailFrom(2000, 1);
    EXPECT_FALSE(PortResizeBlock(handle, 5000));
    EXPECT_EQ(handle->block, block);
    EXPECT_EQ(handle->size, 1000);
    EXPECT_FALSE(PortResizeBlock(handle, -5));
    EXPECT_FALSE(PortResizeBlock(nullptr, 5));
    PortFreeBlock(handle);
    PortFreeBlock(nullptr);
    EXPECT_EQ(allocator.Live(), 0);
}

}  // namespace
}  // namespace TextEngine
