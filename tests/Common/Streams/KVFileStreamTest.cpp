// The buffered file stream over an in-memory platform access that counts its calls.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVFileStreamIMP.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

using kvstreamtest::BytesOf;
using kvstreamtest::FakeDisk;
using kvstreamtest::MakeFileStream;

namespace {

std::vector<std::uint8_t> Pattern(int size, int seed) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return bytes;
}

}  // namespace

TEST(KVFileStream, SmallWritesShareOneSystemWrite) {
    auto disk = std::make_shared<FakeDisk>();
    {
        auto file = MakeFileStream(disk, KVFileStream::kWrite);
        for (std::int32_t i = 0; i < 1000; ++i) file->Write(&i, 4);
        EXPECT_EQ(0, disk->writes);
    }
    EXPECT_EQ(1, disk->writes);
    EXPECT_EQ(4000u, disk->bytes.size());
}

TEST(KVFileStream, LargeWriteBypassesTheBuffer) {
    auto disk = std::make_shared<FakeDisk>();
    auto file = MakeFileStream(disk, KVFileStream::kWrite);
    file->Write("abcd", 4);
    const auto big = Pattern(20000, 1);
    file->Write(big.data(), 20000);
    // The 4 buffered bytes went first, then the large transfer in one piece.
    EXPECT_EQ((std::vector<int>{4, 20000}), disk->writeSizes);
    EXPECT_EQ(20004, file->GetLength());
}

TEST(KVFileStream, PatchInsideTheWindowCausesNoFlush) {
    auto disk = std::make_shared<FakeDisk>();
    {
        auto file = MakeFileStream(disk, KVFileStream::kWrite);
        KVOStream out(*file);
        out << std::int32_t{-1} << std::int32_t{0x11111111} << std::int32_t{0x22222222};
        out.SetPosition(0);
        out << std::int32_t{8};
        out.SetPosition(12);
        EXPECT_EQ(0, disk->writes);
    }
    EXPECT_EQ(1, disk->writes);
    EXPECT_EQ("00 00 00 08 11 11 11 11 22 22 22 22", kvtest::ToHex(disk->bytes));
}

TEST(KVFileStream, PatchOutsideTheWindowLandsAtItsPosition) {
    auto disk = std::make_shared<FakeDisk>();
    {
        auto file = MakeFileStream(disk, KVFileStream::kWrite);
        file->Write("\xFF\xFF\xFF\xFF", 4);
        const auto big = Pattern(30000, 3);
        file->Write(big.data(), 30000);
        file->Write("tail", 4);
        file->SetPosition(0);
        file->Write("\x00\x00\x75\x34", 4);
        file->SetPosition(30008);
    }
    ASSERT_EQ(30008u, disk->bytes.size());
    EXPECT_EQ("00 00 75 34", kvtest::ToHex(disk->bytes.data(), 4));
    EXPECT_EQ("74 61 69 6c", kvtest::ToHex(disk->bytes.data() + 30004, 4));
}

TEST(KVFileStream, SmallReadsComeFromTheBuffer) {
    auto disk = std::make_shared<FakeDisk>();
    disk->bytes = Pattern(30000, 5);
    auto file = MakeFileStream(disk, KVFileStream::kRead);
    std::vector<std::uint8_t> read(30000);
    for (int i = 0; i < 30000; i += 4) ASSERT_EQ(4, file->Read(read.data() + i, 4));
    EXPECT_EQ(disk->bytes, read);
    EXPECT_EQ(3, disk->reads);  // 10,240 + 10,240 + 9,520
    EXPECT_EQ(0, file->Read(read.data(), 4));
}

TEST(KVFileStream, LargeReadGoesStraightToTheFile) {
    auto disk = std::make_shared<FakeDisk>();
    disk->bytes = Pattern(25000, 6);
    auto file = MakeFileStream(disk, KVFileStream::kRead);
    std::vector<std::uint8_t> read(25000);
    EXPECT_EQ(25000, file->Read(read.data(), 25000));
    EXPECT_EQ(1, disk->reads);
    EXPECT_EQ(disk->bytes, read);
}

TEST(KVFileStream, ReadNeverGoesPastTheEnd) {
    auto disk = std::make_shared<FakeDisk>();
    disk->bytes = Pattern(10, 0);
    auto file = MakeFileStream(disk, KVFileStream::kRead);
    std::uint8_t buffer[64];
    file->SetPosition(6);
    EXPECT_EQ(4, file->Read(buffer, 64));
    EXPECT_EQ(10, file->GetPosition());
}

TEST(KVFileStream, OutputStreamTruncatesTheFile) {
    auto disk = std::make_shared<FakeDisk>();
    disk->bytes = Pattern(50, 0);
    {
        auto file = MakeFileStream(disk, KVFileStream::kWrite);
        KVOStream out(*file);
        out << std::int16_t{1};
    }
    EXPECT_EQ("00 01", kvtest::ToHex(disk->bytes));
}

TEST(KVFileStream, FailedOpenLeavesNoBuffersAndTransfersThrow) {
    auto disk = std::make_shared<FakeDisk>();
    disk->openStatus = 2;
    auto file = MakeFileStream(disk, KVFileStream::kRead);
    EXPECT_EQ(2, file->GetStatus());
    std::uint8_t b[4];
    EXPECT_THROW(file->Read(b, 4), KVFileException);
    EXPECT_THROW(file->Write(b, 4), KVFileException);
}

TEST(KVFileStream, ImplementationRefusesPositionsBeyondTheFile) {
    auto disk = std::make_shared<FakeDisk>();
    disk->bytes = Pattern(8, 0);
    auto file = MakeFileStream(disk, KVFileStream::kRead);
    KVFileStreamIMP imp(*file);
    EXPECT_NO_THROW(imp.SetPosition(8));
    EXPECT_THROW(imp.SetPosition(9), KVAssert);
}

// The same random sequence of writes, moves and patches on a file stream and on a memory block
// must leave the same bytes: this catches window bookkeeping errors.
TEST(KVFileStream, RandomEditsMatchAMemoryBlock) {
    std::mt19937 random(12345);
    for (int round = 0; round < 20; ++round) {
        auto disk = std::make_shared<FakeDisk>();
        KVMemObject reference;
        {
            auto file = MakeFileStream(disk, KVFileStream::kWrite);
            KVOStream fileOut(*file);
            KVOStream memOut(reference);
            for (int step = 0; step < 300; ++step) {
                const int choice = static_cast<int>(random() % 10);
                if (choice < 6) {
                    const int size = random() % 4 == 0 ? static_cast<int>(random() % 25000)
                                                       : static_cast<int>(random() % 64);
                    const auto bytes = Pattern(size, step);
                    fileOut.WriteBytes(bytes.data(), size);
                    memOut.WriteBytes(bytes.data(), size);
                } else {
                    const int position = static_cast<int>(random() % (memOut.GetSize() + 1));
                    fileOut.SetPosition(position);
                    memOut.SetPosition(position);
                }
                ASSERT_EQ(memOut.GetPosition(), fileOut.GetPosition());
                ASSERT_EQ(memOut.GetSize(), fileOut.GetSize());
            }
        }
        ASSERT_EQ(BytesOf(reference), disk->bytes) << "round " << round;

        // Reading back with random moves gives the same bytes as the block.
        auto file = MakeFileStream(disk, KVFileStream::kRead);
        for (int step = 0; step < 200; ++step) {
            const int position = static_cast<int>(random() % (reference.GetLength() + 1));
            const int size =
                random() % 4 == 0 ? static_cast<int>(random() % 25000) : static_cast<int>(random() % 64);
            std::vector<std::uint8_t> fromFile(static_cast<std::size_t>(size)),
                fromBlock(static_cast<std::size_t>(size));
            file->SetPosition(position);
            reference.SetPosition(position);
            const int a = file->Read(fromFile.data(), size);
            const int b = reference.Read(fromBlock.data(), size);
            ASSERT_EQ(b, a);
            fromFile.resize(static_cast<std::size_t>(a));
            fromBlock.resize(static_cast<std::size_t>(b));
            ASSERT_EQ(fromBlock, fromFile);
        }
    }
}
