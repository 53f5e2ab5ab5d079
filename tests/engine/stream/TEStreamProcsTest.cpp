/*
 * Checks the procedures through which a stream moves its bytes, for memory references, for stdio
 * files and for files held in a reference. They share one call shape: a data pointer whose meaning
 * depends on the verb, a position and a length passed by address, and the object being read or
 * written. The tests expect a successful transfer to move the position on by its length and a
 * failed one to leave it, so that a caller can chain calls. Other verbs ask for the size or the
 * object, or end the stream.
 */
#include "engine/stream/TEStreamProcs.h"

#include "tests/engine/support/TEStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace TextEngine::Testing {
namespace {

class StreamProcsTest : public StreamFixture {};

// ---- Memory read procedure ----

TEST_F(StreamProcsTest, MemoryReadMovesBytesAndAdvances) {
    MemoryRef source = NewBytes(Text("abcdef"));
    char buffer[3] = {};
    std::int64_t position = 2;
    std::int64_t length = 3;
    EXPECT_EQ(MemoryReadProc(buffer, kStreamTransfer, &position, &length, source), kNoFailure);
    EXPECT_EQ(std::string(buffer, 3), "cde");
    EXPECT_EQ(position, 5);
}

TEST_F(StreamProcsTest, MemoryReadIntoAReferenceSetsItsCount) {
    MemoryRef source = NewBytes(Text("abcdef"));
    // The reference starts with ten records, so a count of 4 afterwards shows that the transfer
    // sets the size and does not just fill the front.
    MemoryRef destination = NewMemory(Memory(), 1, 10, 0, ClearMode::kClear);
    std::int64_t position = 1;
    std::int64_t length = 4;
    EXPECT_EQ(MemoryReadProc(destination, kStreamTransferMemory, &position, &length, source), kNoFailure);
    EXPECT_EQ(BytesOf(destination), Text("bcde"));
    EXPECT_EQ(position, 5);
}

TEST_F(StreamProcsTest, MemoryReadNeverPassesTheSourcesEnd) {
    struct Case {
        std::int64_t position;
        std::int64_t length;
    };
    // A read is all or nothing: 4 + 3 passes the six bytes, and the two that exist are not
    // delivered. Position 7 fails even for a length of 0. In the last case position + length
    // overflows 64 bits, so the length has to be compared with the size minus the position.
    const Case cases[] = {{4, 3}, {6, 1}, {7, 0}, {-1, 2}, {0, -1}, {1, 0x7FFFFFFFFFFFFFFF}};
    MemoryRef source = NewBytes(Text("abcdef"));
    for (const Case& c : cases) {
        MemoryRef destination = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
        std::int64_t position = c.position;
        std::int64_t length = c.length;
        EXPECT_EQ(MemoryReadProc(destination, kStreamTransferMemory, &position, &length, source), kEndOfFile)
            << c.position << "+" << c.length;
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(GetRecordCount(destination), 0);
    }
}

TEST_F(StreamProcsTest, MemoryProceduresAnswerSizeAndObject) {
    MemoryRef source = NewBytes(Text("abcdef"));
    std::int64_t position = 0;
    std::int64_t length = 0;
    std::int64_t size = 0;
    // For this verb the first argument is where the answer goes; kStreamGetObject below stores a
    // MemoryRef the same way.
    EXPECT_EQ(MemoryReadProc(&size, kStreamGetSize, &position, &length, source), kNoFailure);
    EXPECT_EQ(size, 6);
    MemoryRef object = nullptr;
    EXPECT_EQ(MemoryWriteProc(&object, kStreamGetObject, &position, &length, source), kNoFailure);
    EXPECT_EQ(object, source);
    EXPECT_EQ(MemoryReadProc(nullptr, kStreamDone, &position, &length, source), kNoFailure);
}

// ---- Memory write procedure ----

TEST_F(StreamProcsTest, MemoryWriteAppendsAtOrPastTheEndAndOverwritesInside) {
    struct Case {
        std::int64_t position;
        Bytes result;
        std::int64_t positionAfter;
    };
    // At 4 two bytes are overwritten and two added; at 1 the write stays inside and the 'f'
    // survives. At 8 no gap is made: the bytes land at 6, yet the position still moves by the full
    // length to 12, beyond the target's 10 bytes.
    const Case cases[] = {
        {6, Text("abcdefWXYZ"), 10},
        {4, Text("abcdWXYZ"), 8},
        {1, Text("aWXYZf"), 5},
        {8, Text("abcdefWXYZ"), 12},
    };
    for (const Case& c : cases) {
        MemoryRef target = NewBytes(Text("abcdef"));
        std::int64_t position = c.position;
        std::int64_t length = 4;
        EXPECT_EQ(MemoryWriteProc(const_cast<char*>("WXYZ"), kStreamTransfer, &position, &length, target),
                  kNoFailure);
        EXPECT_EQ(BytesOf(target), c.result) << "at " << c.position;
        EXPECT_EQ(position, c.positionAfter) << "at " << c.position;
    }
}

TEST_F(StreamProcsTest, MemoryWriteFromAReference) {
    MemoryRef target = NewBytes(Text("ab"));
    MemoryRef source = NewBytes(Text("cd"));
    std::int64_t position = 2;
    std::int64_t length = 2;
    EXPECT_EQ(MemoryWriteProc(source, kStreamTransferMemory, &position, &length, target), kNoFailure);
    EXPECT_EQ(BytesOf(target), Text("abcd"));
    // The source holds 2 bytes, so asking for 3 must fail and not read past its end.
    length = 3;
    EXPECT_EQ(MemoryWriteProc(source, kStreamTransferMemory, &position, &length, target), kFileIOError);
}

TEST_F(StreamProcsTest, MemoryWriteEndCutsTheTarget) {
    MemoryRef target = NewBytes(Text("abcdef"));
    std::int64_t position = 2;
    std::int64_t length = 0;
    EXPECT_EQ(MemoryWriteProc(nullptr, kStreamEndAt, &position, &length, target), kNoFailure);
    EXPECT_EQ(BytesOf(target), Text("ab"));
    // Ending past the last byte does not extend the target.
    position = 9;
    EXPECT_EQ(MemoryWriteProc(nullptr, kStreamEndAt, &position, &length, target), kNoFailure);
    EXPECT_EQ(BytesOf(target), Text("ab"));
}

TEST_F(StreamProcsTest, UnknownVerbsFail) {
    MemoryRef target = NewBytes(Text("ab"));
    std::int64_t position = 0;
    std::int64_t length = 0;
    EXPECT_EQ(MemoryReadProc(nullptr, 9, &position, &length, target), kFileIOError);
    EXPECT_EQ(MemoryWriteProc(nullptr, -1, &position, &length, target), kFileIOError);
}

// ---- File procedures ----

struct FileCloser {
    // Runs when a File goes out of scope, so the file is also closed when an ASSERT leaves the
    // test early.
    void operator()(std::FILE* file) const {
        if (file) std::fclose(file);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

TEST_F(StreamProcsTest, StdioProceduresWriteAndReadAtPositions) {
    File file(std::tmpfile());
    ASSERT_TRUE(file);
    std::int64_t position = 0;
    std::int64_t length = 6;
    ASSERT_EQ(StdioWriteProc(const_cast<char*>("abcdef"), kStreamTransfer, &position, &length, file.get()),
              kNoFailure);
    EXPECT_EQ(position, 6);
    position = 2;
    length = 2;
    ASSERT_EQ(StdioWriteProc(const_cast<char*>("XY"), kStreamTransfer, &position, &length, file.get()),
              kNoFailure);
    // The position is inside the file here, yet the size below is still 6: ending a file does not
    // cut it, unlike MemoryWriteProc with its target.
    EXPECT_EQ(StdioWriteProc(nullptr, kStreamEndAt, &position, &length, file.get()), kNoFailure);

    std::int64_t size = 0;
    EXPECT_EQ(StdioReadProc(&size, kStreamGetSize, &position, &length, file.get()), kNoFailure);
    EXPECT_EQ(size, 6);
    MemoryRef destination = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    position = 1;
    length = 4;
    EXPECT_EQ(StdioReadProc(destination, kStreamTransferMemory, &position, &length, file.get()), kNoFailure);
    EXPECT_EQ(BytesOf(destination), Text("bXYe"));
    EXPECT_EQ(position, 5);
}

TEST_F(StreamProcsTest, FileProceduresTakeTheFileFromAReference) {
    File file(std::tmpfile());
    ASSERT_TRUE(file);
    // The reference carries the FILE pointer while the File object still owns and closes it, so
    // the reference must not be used for transfers after that.
    MemoryRef ref = NewFileStreamRef(Memory(), file.get());
    std::int64_t position = 0;
    std::int64_t length = 3;
    ASSERT_EQ(FileWriteProc(const_cast<char*>("xyz"), kStreamTransfer, &position, &length, ref), kNoFailure);
    char buffer[3] = {};
    position = 0;
    EXPECT_EQ(FileReadProc(buffer, kStreamTransfer, &position, &length, ref), kNoFailure);
    EXPECT_EQ(std::string(buffer, 3), "xyz");
    std::FILE* object = nullptr;
    EXPECT_EQ(FileReadProc(&object, kStreamGetObject, &position, &length, ref), kNoFailure);
    EXPECT_EQ(object, file.get());
}

TEST_F(StreamProcsTest, AFileReadPastTheEndFailsBeforeGrowingTheDestination) {
    File file(std::tmpfile());
    ASSERT_TRUE(file);
    std::fputs("abc", file.get());
    MemoryRef destination = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    // Measured once the destination exists, so a difference could come only from the read. A
    // length of about 2 GB has to be refused by looking at the file's size and not by allocating
    // first.
    const std::int64_t bytesBefore = Memory()->bytesInUse;
    std::int64_t position = 1;
    std::int64_t length = 0x7FFFFFFF;
    EXPECT_EQ(StdioReadProc(destination, kStreamTransferMemory, &position, &length, file.get()), kEndOfFile);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(GetRecordCount(destination), 0);
    EXPECT_EQ(Memory()->bytesInUse, bytesBefore);
}

TEST_F(StreamProcsTest, AFailedFileWriteLeavesThePosition) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "korvel-stream-read-only.bin";
    {
        // Mode "r" needs an existing file, so an empty one is made first and closed at the end of
        // the braces.
        File created(std::fopen(path.c_str(), "w"));
        ASSERT_TRUE(created);
    }
    File readOnly(std::fopen(path.c_str(), "r"));
    ASSERT_TRUE(readOnly);
    // Without a buffer the write reaches the file at once; with one, the failure might not show
    // until a flush, after the position had moved.
    std::setvbuf(readOnly.get(), nullptr, _IONBF, 0);
    std::int64_t position = 0;
    std::int64_t length = 3;
    EXPECT_NE(StdioWriteProc(const_cast<char*>("abc"), kStreamTransfer, &position, &length, readOnly.get()),
              kNoFailure);
    EXPECT_EQ(position, 0);
    // Closed before the removal, since some platforms do not delete an open file.
    readOnly.reset();
    std::filesystem::remove(path);
}

TEST_F(StreamProcsTest, AFullDiskIsReportedOnWriteAndOnFlush) {
    // On Linux this device answers writes as a full disk would; where it cannot be opened the test
    // is skipped.
    File full(std::fopen("/dev/full", "w"));
    if (!full) GTEST_SKIP() << "no /dev/full";
    std::int64_t position = 0;
    std::int64_t length = 3;
    // Buffered: the bytes are taken, the flush at the stream's end finds the disk full.
    EXPECT_EQ(StdioWriteProc(const_cast<char*>("abc"), kStreamTransfer, &position, &length, full.get()),
              kNoFailure);
    EXPECT_EQ(StdioWriteProc(nullptr, kStreamEndAt, &position, &length, full.get()), kFileDiskFull);
    // Unbuffered: the write itself fails and the position stays.
    std::setvbuf(full.get(), nullptr, _IONBF, 0);
    position = 0;
    EXPECT_EQ(StdioWriteProc(const_cast<char*>("abc"), kStreamTransfer, &position, &length, full.get()),
              kFileDiskFull);
    EXPECT_EQ(position, 0);
}

TEST_F(StreamProcsTest, AReferenceThatHoldsNoFileIsNoFile) {
    // Eight bytes are as long as a 64-bit pointer and could be taken for one. The procedure has to
    // recognise that they hold no file before stdio gets to use them.
    MemoryRef bytes = NewBytes(Text("abcdefgh"));
    std::int64_t position = 0;
    std::int64_t length = 1;
    EXPECT_EQ(FileWriteProc(const_cast<char*>("x"), kStreamTransfer, &position, &length, bytes),
              kFileNotOpen);
}

TEST_F(StreamProcsTest, NoFileIsAnError) {
    std::int64_t position = 0;
    std::int64_t length = 1;
    char byte = 0;
    EXPECT_EQ(StdioReadProc(&byte, kStreamTransfer, &position, &length, nullptr), kFileNotOpen);
    // Ending the stream needs no file and succeeds, while a transfer without one gives
    // kFileNotOpen.
    EXPECT_EQ(StdioReadProc(nullptr, kStreamDone, &position, &length, nullptr), kNoFailure);
}

}  // namespace
}  // namespace TextEngine::Testing
