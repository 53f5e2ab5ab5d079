// The memory block: positions, lengths, editing and geometric growth.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVMemStreamIMP.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

using kvstreamtest::BlockOf;
using kvstreamtest::BytesOf;
using kvtest::HexBytes;
using kvtest::ToHex;

TEST(KVMemObject, StartsEmptyWithOneByte) {
    KVMemObject block(0, 256);
    EXPECT_EQ(0, block.GetLength());
    EXPECT_EQ(0, block.GetPosition());
    EXPECT_EQ(1, block.GetAllocatedSize());
    EXPECT_TRUE(block.IsAtEnd());
}

TEST(KVMemObject, WriteReadAndClampedPositions) {
    KVMemObject block;
    block.Write("abcd", 4);
    EXPECT_EQ(4, block.GetLength());
    block.SetPosition(10);
    EXPECT_EQ(4, block.GetPosition());
    block.SetPosition(1);
    char out[8] = {};
    EXPECT_EQ(3, block.Read(out, 8));
    EXPECT_EQ(std::string("bcd"), std::string(out, 3));
    EXPECT_EQ(0, block.Read(out, 8));
}

TEST(KVMemObject, OverwriteInsideKeepsLength) {
    KVMemObject block = BlockOf(HexBytes("01 02 03 04"));
    block.SetPosition(1);
    block.Write("\xAA", 1);
    EXPECT_EQ("01 aa 03 04", ToHex(BytesOf(block)));
    EXPECT_EQ(2, block.GetPosition());
}

TEST(KVMemObject, EditingOperations) {
    struct Case {
        const char* name;
        int position;
        std::function<void(KVMemObject&)> edit;
        const char* bytes;
        int positionAfter;
    } cases[] = {
        {"DeletePastEnd", 2, [](KVMemObject& b) { b.Delete(5); }, "01 02", 2},
        {"DeleteInside", 1, [](KVMemObject& b) { b.Delete(2); }, "01 04", 1},
        {"DeleteNothing", 1, [](KVMemObject& b) { b.Delete(0); }, "01 02 03 04", 1},
        {"Insert", 2, [](KVMemObject& b) { b.Insert("\xAA\xBB", 2); }, "01 02 aa bb 03 04", 4},
        {"Truncate", 3, [](KVMemObject& b) { b.Truncate(); }, "01 02 03", 3},
        {"ShrinkClampsPosition", 3, [](KVMemObject& b) { b.SetLength(1); }, "01", 1},
        {"Grow", 1, [](KVMemObject& b) { b.SetLength(6); }, nullptr, 1},
    };
    for (const Case& c : cases) {
        KVMemObject block = BlockOf(HexBytes("01 02 03 04"));
        block.SetPosition(c.position);
        c.edit(block);
        if (c.bytes) {
            EXPECT_EQ(c.bytes, ToHex(BytesOf(block))) << c.name;
        }
        EXPECT_EQ(c.positionAfter, block.GetPosition()) << c.name;
    }
}

TEST(KVMemObject, GrowsGeometrically) {
    // Many small writes: the number of reallocations grows with the logarithm of the size.
    KVMemObject block(0, 256);
    int reallocations = 0;
    int allocated = block.GetAllocatedSize();
    for (int i = 0; i < 1 << 20; ++i) {
        block.Write(&i, 4);
        if (block.GetAllocatedSize() != allocated) {
            ++reallocations;
            allocated = block.GetAllocatedSize();
        }
    }
    EXPECT_EQ(4 << 20, block.GetLength());
    EXPECT_LT(reallocations, 32);
}

TEST(KVMemObject, CopiesAreIndependent) {
    KVMemObject block = BlockOf(HexBytes("01 02"));
    KVMemObject copy(block);
    copy.SetPosition(0);
    copy.Write("\xFF", 1);
    EXPECT_EQ("01 02", ToHex(BytesOf(block)));
    EXPECT_EQ("ff 02", ToHex(BytesOf(copy)));
}

TEST(KVMemObject, RoomReservedThroughAStreamKeepsItsBytesAndIsUsedByLaterWrites) {
    KVMemObject block = BlockOf(HexBytes("01 02 03 04"));
    block.SetPosition(2);
    KVMemStreamIMP stream(block);
    stream.Reserve(1 << 16);
    EXPECT_GE(block.GetAllocatedSize(), 1 << 16);
    EXPECT_EQ("01 02 03 04", ToHex(BytesOf(block)));
    EXPECT_EQ(2, block.GetPosition());
    EXPECT_EQ(4, stream.GetLength());
    // The writes up to the room reserved make no new block.
    const std::uint8_t* data = block.GetData();
    block.SetPosition(4);
    for (int i = 0; i < (1 << 14) - 1; ++i) block.Write(&i, 4);
    EXPECT_EQ(data, block.GetData());
    // Less room than the block has is none to make.
    const int allocated = block.GetAllocatedSize();
    stream.Reserve(8);
    EXPECT_EQ(allocated, block.GetAllocatedSize());
    EXPECT_EQ(1 << 16, block.GetLength());
}
