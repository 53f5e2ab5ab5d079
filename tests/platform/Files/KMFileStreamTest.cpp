// File streams on real files: POSIX access, data-file round trips, buffering and errors.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVStreamFactory.h"
#include "Common/Streams/KVStreamObject.h"
#include "platform/App/KMPlatform.h"
#include "platform/Files/KMFileStreamImp.h"
#include "tests/support/KVTestSupport.h"

namespace {

// A file that cannot be opened gives an empty vector and no error, so callers check the size
// before they look at single bytes.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the file or replaces its old contents; the stream closes it on return.
void WriteWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A document-like object: numbers, a string, a large blob and a nested record.
class Sample : public KVStreamObject {
public:
    // Read must take the same fields in the same order and types. The blob's length is not
    // written, so the blob has to hold exactly the 25000 bytes that Read expects.
    void Write(KVOStream& s) override {
        s << number << 12345L << 0.25 << text;
        s.WriteBytes(blob.data(), static_cast<int>(blob.size()));
        s.WriteObject(inner);
    }
    void Read(KVIStream& s) override {
        // These two take the constants 12345 and 0.25 out of the stream so that the text is read
        // from the right place; their values are not checked.
        long l = 0;
        double d = 0;
        s >> number >> l >> d >> text;
        // ReadBytes fills existing memory, so the vector must have its full size first.
        blob.resize(25000);
        s.ReadBytes(blob.data(), 25000);
        s.ReadObject(inner);
    }
    std::int32_t number = 0;
    std::string text;
    std::vector<std::uint8_t> blob;
    class Inner : public KVStreamObject {
    public:
        void Write(KVOStream& s) override { s << value; }
        void Read(KVIStream& s) override { s >> value; }
        std::int16_t value = 0;
    } inner;
};

class KMFileStreamTest : public ::testing::Test {
protected:
    void SetUp() override { KMPlatform::Install(); }
    KVFile FileAt(const std::string& name) const { return KVFile(KVFileSpec(mDir.File(name))); }
    kvtest::TempDir mDir;
};

}  // namespace

TEST_F(KMFileStreamTest, FactoryMakesThePosixAccess) {
    // The file does not exist and is not opened here; the cast gives null if the factory makes
    // another kind of access.
    auto access = KVStreamFactory::GetInstance().CreateFileStreamImp(FileAt("a.kvx"));
    EXPECT_NE(nullptr, dynamic_cast<KMFileStreamImp*>(access.get()));
}

TEST_F(KMFileStreamTest, DataFileRoundTrip) {
    Sample written;
    written.SetStreamID(7);
    written.number = -9;
    written.text = "Fade in";
    written.blob.resize(25000);
    // The pattern repeats every 251 bytes, which does not divide a power of two. A block misplaced
    // by 4096 bytes would differ by 80 (4096 % 251) and fail the comparison.
    for (std::size_t i = 0; i < written.blob.size(); ++i)
        written.blob[i] = static_cast<std::uint8_t>(i % 251);
    written.inner.value = 3;
    {
        // The inner scope ends both streams, the data stream first and then the file, before the
        // bytes are read back.
        KVFileStream file(FileAt("doc.kvx"), KVFileStream::kWrite);
        ASSERT_EQ(0, file.GetStatus());
        KVODataStream out(file);
        out.WriteObject(written);
        file.Flush();
    }
    const auto bytes = ReadWholeFile(mDir.File("doc.kvx"));
    // Stops the test on a short file, since ToHex would otherwise read past the end of the vector.
    ASSERT_GE(bytes.size(), 16u);
    // The last four bytes are the stream ID 7, stored with the highest byte first.
    EXPECT_EQ("a7 a7 a7 a7 00 00 00 08 ff ff ff ff 00 00 00 07", kvtest::ToHex(bytes.data(), 16));

    KVFileStream file(FileAt("doc.kvx"), KVFileStream::kRead);
    ASSERT_EQ(0, file.GetStatus());
    KVIDataStream in(file);
    EXPECT_TRUE(in.OpenHeader());
    Sample read;
    ASSERT_TRUE(in.FindObject(read, 7));
    EXPECT_EQ(-9, read.number);
    EXPECT_EQ("Fade in", read.text);
    EXPECT_EQ(written.blob, read.blob);
    EXPECT_EQ(3, read.inner.value);
    // Reading the object must use up exactly what was written; a field missing from Read would
    // leave bytes over.
    EXPECT_TRUE(in.IsAtEnd());
}

TEST_F(KMFileStreamTest, RewritingTruncatesTheOldContents) {
    // The old file is much longer than the new one, so anything not cut off would show up in the
    // exact comparison below.
    WriteWholeFile(mDir.File("old.kvx"), std::vector<std::uint8_t>(5000, 0x55));
    {
        KVFileStream file(FileAt("old.kvx"), KVFileStream::kWrite);
        KVODataStream out(file);
    }
    // Even with no object written, the data stream leaves these eight bytes once it has gone out
    // of scope.
    EXPECT_EQ(kvtest::HexBytes("a7 a7 a7 a7 ff ff ff ff"), ReadWholeFile(mDir.File("old.kvx")));
}

TEST_F(KMFileStreamTest, PatchAfterLargeTransferLandsInPlace) {
    std::vector<std::uint8_t> big(20000, 0x33);
    {
        KVFileStream file(FileAt("p.bin"), KVFileStream::kWrite);
        // Four bytes are reserved in front of the data and overwritten once the data is out, as a
        // writer does when it learns a length late.
        file.Write("\xFF\xFF\xFF\xFF", 4);
        file.Write(big.data(), 20000);
        file.SetPosition(0);
        // 0x4E20 is 20000, the size of the block. The explicit count matters because the literal
        // begins with zero bytes, which would end a C string at once.
        file.Write("\x00\x00\x4E\x20", 4);
        // Goes back to the end, 4 + 20000 = 20004, so the three bytes of "end" bring the file to
        // 20007.
        file.SetPosition(20004);
        file.Write("end", 3);
    }
    const auto bytes = ReadWholeFile(mDir.File("p.bin"));
    ASSERT_EQ(20007u, bytes.size());
    EXPECT_EQ("00 00 4e 20", kvtest::ToHex(bytes.data(), 4));
    EXPECT_EQ("65 6e 64", kvtest::ToHex(bytes.data() + 20004, 3));
}

TEST_F(KMFileStreamTest, OpenFailuresGiveTheSystemError) {
    // A failed open does not throw from the constructor. The error is kept as the status, and the
    // first Read throws it with the same code.
    KVFileStream missing(FileAt("missing.kvx"), KVFileStream::kRead);
    EXPECT_EQ(ENOENT, missing.GetStatus());
    std::uint8_t b[4];
    try {
        missing.Read(b, 4);
        ADD_FAILURE();
    } catch (const KVFileException& e) {
        EXPECT_EQ(ENOENT, e.GetErrorCode());
    }
    KVFileStream folder(KVFile(KVFileSpec(mDir.Path().string())), KVFileStream::kRead);
    EXPECT_NE(0, folder.GetStatus());
}

TEST_F(KMFileStreamTest, WritingAReadOnlyFileThrowsFileException) {
    WriteWholeFile(mDir.File("r.bin"), {1, 2, 3});
    KVFileStream file(FileAt("r.bin"), KVFileStream::kRead);
    ASSERT_EQ(0, file.GetStatus());
    try {
        file.Write("x", 1);
        ADD_FAILURE();
    } catch (const KVFileException& e) {
        // The system gives EBADF for a write on a descriptor opened just for reading, and the
        // exception carries that code unchanged.
        EXPECT_EQ(EBADF, e.GetErrorCode());
    }
}

TEST_F(KMFileStreamTest, PosixAccessOperations) {
    KMFileStreamImp access(FileAt("x.bin"));
    EXPECT_THROW(access.GetPosition(), KVFileException);  // not open
    ASSERT_EQ(0, access.Open(1));
    access.Write("abcdef", 6);
    EXPECT_EQ(6, access.GetPosition());
    EXPECT_EQ(6, access.GetLength());
    // Cuts "abcdef" to "abc". Reading from position 1 then finds two bytes, "bc", although 8 are
    // asked for, and such a short read is not an error.
    access.SetLength(3);
    EXPECT_EQ(3, access.GetLength());
    access.SetPosition(1);
    char out[8] = {};
    EXPECT_EQ(2, access.Read(out, 8));
    EXPECT_EQ(std::string("bc"), std::string(out, 2));
    EXPECT_NO_THROW(access.Flush());
    access.Close();
    // Closing twice must do no harm.
    access.Close();
}
