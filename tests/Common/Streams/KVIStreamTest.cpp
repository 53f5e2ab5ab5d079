// Reading damaged or short data: targets keep their values, impossible counts throw
// "Corrupted file", nothing is read from outside the data.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

using kvstreamtest::BlockOf;
using kvstreamtest::BytesOf;
using kvtest::HexBytes;
using kvtest::ToHex;

namespace {

void ExpectCorrupted(const std::function<void()>& read) {
    try {
        read();
        ADD_FAILURE() << "no exception";
    } catch (const KVException& e) {
        EXPECT_EQ("Corrupted file", e.GetMessage());
        EXPECT_EQ(0, e.GetErrorCode());
    }
}

struct DamagedCase {
    const char* name;
    const char* bytes;
    std::function<void(KVIStream&)> read;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedCountTest : public ::testing::TestWithParam<DamagedCase> {};

}  // namespace

TEST_P(DamagedCountTest, ThrowsCorruptedFile) {
    KVMemObject block = BlockOf(HexBytes(GetParam().bytes));
    KVIStream in(block);
    ExpectCorrupted([&] { GetParam().read(in); });
}

INSTANTIATE_TEST_SUITE_P(Counts, DamagedCountTest,
                         ::testing::Values(
                             // A count one larger than the whole stream.
                             DamagedCase{"StringOneLargerThanStream", "00 00 00 09 61 62 63 64",
                                         [](KVIStream& s) {
                                             std::string t;
                                             s >> t;
                                         }},
                             // A count smaller than the stream's size but larger than what remains.
                             DamagedCase{"StringLargerThanRest", "00 00 00 05 61 62 63 64",
                                         [](KVIStream& s) {
                                             std::string t;
                                             s >> t;
                                         }},
                             DamagedCase{"StringNegative", "ff ff ff fe 61 62",
                                         [](KVIStream& s) {
                                             std::string t;
                                             s >> t;
                                         }},
                             DamagedCase{"KVStringLargerThanRest", "00 00 00 05 61",
                                         [](KVIStream& s) {
                                             KVString t;
                                             s.ReadString(t);
                                         }},
                             DamagedCase{"VectorHuge", "7f ff ff ff 00 00 00 00",
                                         [](KVIStream& s) {
                                             std::vector<std::string> v;
                                             s >> v;
                                         }},
                             DamagedCase{"VectorNegative", "ff ff ff ff",
                                         [](KVIStream& s) {
                                             std::vector<KVString> v;
                                             s >> v;
                                         }},
                             DamagedCase{"BlockLargerThanRest", "00 00 00 09 01 02",
                                         [](KVIStream& s) {
                                             KVMemObject b;
                                             s >> b;
                                         }},
                             DamagedCase{"BlockNegative", "80 00 00 00",
                                         [](KVIStream& s) {
                                             KVMemObject b;
                                             s >> b;
                                         }},
                             DamagedCase{"CopyLargerThanRest", "00 00 01 00 01",
                                         [](KVIStream& s) {
                                             KVMemObject b;
                                             KVOStream out(b);
                                             s >> out;
                                         }}),
                         [](const ::testing::TestParamInfo<DamagedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(KVIStream, StringCountMinusOneKeepsTarget) {
    KVMemObject block = BlockOf(HexBytes("ff ff ff ff 00 00 00 00"));
    KVIStream in(block);
    std::string text = "kept";
    in >> text;
    EXPECT_EQ("kept", text);
    in >> text;
    EXPECT_EQ("", text);
}

TEST(KVIStream, FailedStringReadKeepsTarget) {
    KVMemObject block = BlockOf(HexBytes("00 00 00 09 61"));
    KVIStream in(block);
    std::string text = "kept";
    EXPECT_THROW(in >> text, KVException);
    EXPECT_EQ("kept", text);
}

TEST(KVIStream, ReadPastEndKeepsTargets) {
    KVMemObject block = BlockOf(HexBytes("00 00"));
    KVIStream in(block);
    std::int32_t value = 42;
    in >> value;  // only two bytes there: not a value
    EXPECT_EQ(42, value);
    double d = 1.5;
    std::int16_t s = 3;
    in >> d >> s;
    EXPECT_EQ(1.5, d);
    EXPECT_EQ(3, s);
    std::string text = "kept";
    in >> text;
    EXPECT_EQ("kept", text);
}

TEST(KVIStream, RectKeepsValueWhenNothingIsThere) {
    KVMemObject block;
    KVIStream in(block);
    KVGenericRect<int> rect(1, 2, 3, 4);
    in >> rect;
    EXPECT_EQ(KVGenericRect<int>(1, 2, 3, 4), rect);
}

TEST(KVIStream, RectWhoseExtentDoesNotFitAnIntIsDamagedData) {
    // The width and height used to be computed in int: signed overflow on a damaged record.
    const char* records[] = {"80 00 00 00 00 00 00 00 7f ff ff ff 00 00 00 00",
                             "00 00 00 00 7f ff ff ff 00 00 00 00 80 00 00 00",
                             "7f ff ff ff 00 00 00 00 80 00 00 00 00 00 00 00"};
    for (const char* bytes : records) {
        KVMemObject block = BlockOf(HexBytes(bytes));
        KVIStream in(block);
        KVGenericRect<int> rect;
        ExpectCorrupted([&] { in >> rect; });
    }
}

TEST(KVIStream, RectReadsExtremeEdgesThatFit) {
    KVMemObject block = BlockOf(HexBytes("80 00 00 00 00 00 00 00 ff ff ff ff 7f ff ff ff"));
    KVIStream in(block);
    KVGenericRect<int> rect;
    in >> rect;
    EXPECT_EQ(KVGenericRect<int>(INT32_MIN, 0, INT32_MAX, INT32_MAX), rect);
}

TEST(KVIStream, RectShortReadKeepsAnExtremeRect) {
    KVMemObject block = BlockOf(HexBytes("00 00 00 00"));
    KVIStream in(block);
    KVGenericRect<int> rect(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX);
    ExpectCorrupted([&] { in >> rect; });
}

TEST(KVIStream, CanReadStopsAtRecordEndButReadsAcrossIt) {
    KVMemObject block = BlockOf(HexBytes("00 00 00 01 00 00 00 02"));
    KVIStream in(block);
    in.SetRecordEnd(6);
    EXPECT_TRUE(in.CanRead());
    std::int32_t a = 0, b = 0;
    in >> a;
    in.SetPosition(4);
    in >> b;  // starts before the record end
    EXPECT_EQ(2, b);
    EXPECT_FALSE(in.CanRead());
    in.Rewind();
    EXPECT_EQ(-1, in.GetRecordEnd());
}

TEST(KVIStream, CopyIntoOutputStreamInPieces) {
    std::vector<std::uint8_t> bytes{0x00, 0x00, 0x0B, 0xB8};  // 3000 bytes follow
    for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
    KVMemObject block = BlockOf(bytes);
    KVMemObject target;
    KVOStream out(target);
    KVIStream in(block);
    in >> out;
    EXPECT_EQ(kvtest::Bytes(bytes.begin() + 4, bytes.end()), BytesOf(target));
}

TEST(KVIStream, OutputFromInputWritesTheRemainingCount) {
    // Regression: the count was the input's whole size even when reading started later.
    KVMemObject source = BlockOf(HexBytes("01 02 03 04 05"));
    KVIStream in(source);
    in.SetPosition(2);
    KVMemObject target;
    KVOStream out(target);
    out << in;
    EXPECT_EQ("00 00 00 03 03 04 05", ToHex(BytesOf(target)));
}

TEST(KVIStream, CopyToCopiesEverythingWithoutCount) {
    KVMemObject source = BlockOf(HexBytes("01 02 03"));
    KVIStream in(source);
    in.SetPosition(2);
    KVMemObject target;
    KVOStream out(target);
    in.CopyTo(out);
    EXPECT_EQ("01 02 03", ToHex(BytesOf(target)));
}

TEST(KVIStream, ReadBytesReportsWhatWasRead) {
    KVMemObject block = BlockOf(HexBytes("01 02"));
    KVIStream in(block);
    std::uint8_t buffer[4] = {9, 9, 9, 9};
    EXPECT_EQ(2, in.ReadBytes(buffer, 4));
    EXPECT_EQ(9, buffer[2]);
    EXPECT_EQ(0, in.ReadBytes(buffer, 4));
    EXPECT_EQ(0, in.ReadBytes(buffer, -1));
}
