// Golden bytes of every primitive of the binary stream format, written and read back.
#include <gtest/gtest.h>

#include <ostream>

#include <climits>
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

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The bytes are hex text whose spacing is free.
struct GoldenCase {
    const char* name;
    std::function<void(KVOStream&)> write;
    const char* bytes;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of GoldenCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.name;
}

class BinaryFormatTest : public ::testing::TestWithParam<GoldenCase> {};

// The block is read while the stream still exists, so each value has to be in the block as soon as
// it is written.
std::string WrittenHex(const std::function<void(KVOStream&)>& write) {
    KVMemObject block;
    KVOStream out(block);
    write(out);
    return ToHex(BytesOf(block));
}

}  // namespace

// The expected text goes through HexBytes and ToHex as well, so both sides have the same spacing
// and only the bytes are compared.
TEST_P(BinaryFormatTest, WritesGoldenBytes) {
    EXPECT_EQ(ToHex(HexBytes(GetParam().bytes)), WrittenHex(GetParam().write));
}

// Integers up to 32 bits are written high byte first, doubles and 64-bit integers low byte first.
// A long takes 8 bytes: its value as an int32, then four padding bytes that repeat bit 7 of the
// value's lowest byte. So 128 (low byte 80) is padded with ff, and -256 (low byte 00) with 00
// although it is negative. A rectangle at 10, 20 of size 30 by 40 is stored as edges, so its last
// two numbers are 40 (0x28) and 60 (0x3c).
INSTANTIATE_TEST_SUITE_P(
    Primitives, BinaryFormatTest,
    ::testing::Values(
        GoldenCase{"Char", [](KVOStream& s) { s << 'A'; }, "41"},
        GoldenCase{"Int16", [](KVOStream& s) { s << std::int16_t{-2}; }, "ff fe"},
        GoldenCase{"Int32", [](KVOStream& s) { s << std::int32_t{0x01020304}; }, "01 02 03 04"},
        GoldenCase{"UInt32", [](KVOStream& s) { s << std::uint32_t{0xA7A7A7A7u}; }, "a7 a7 a7 a7"},
        GoldenCase{"Long128", [](KVOStream& s) { s << 128L; }, "00 00 00 80 ff ff ff ff"},
        GoldenCase{"LongMinus1", [](KVOStream& s) { s << -1L; }, "ff ff ff ff ff ff ff ff"},
        GoldenCase{"Long5", [](KVOStream& s) { s << 5L; }, "00 00 00 05 00 00 00 00"},
        GoldenCase{"LongMinus256SignBytesFollowBit7", [](KVOStream& s) { s << -256L; },
                   "ff ff ff 00 00 00 00 00"},
        GoldenCase{"DoubleLittleEndian", [](KVOStream& s) { s << 1.0; }, "00 00 00 00 00 00 f0 3f"},
        GoldenCase{"UInt64LittleEndian", [](KVOStream& s) { s << std::uint64_t{0x0102030405060708ull}; },
                   "08 07 06 05 04 03 02 01"},
        GoldenCase{"BoolTrue", [](KVOStream& s) { s << true; }, "00 01"},
        GoldenCase{"BoolFalse", [](KVOStream& s) { s << false; }, "00 00"},
        GoldenCase{"EmptyString", [](KVOStream& s) { s << std::string(); }, "00 00 00 00"},
        GoldenCase{"StdString", [](KVOStream& s) { s << std::string("ab"); }, "00 00 00 02 61 62"},
        GoldenCase{"StringWithNul", [](KVOStream& s) { s << std::string("a\0b", 3); },
                   "00 00 00 03 61 00 62"},
        GoldenCase{"KVString", [](KVOStream& s) { s.WriteString(KVString("xyz")); }, "00 00 00 03 78 79 7a"},
        GoldenCase{"CText", [](KVOStream& s) { s << "hi"; }, "00 00 00 02 68 69"},
        GoldenCase{"StringVector",
                   [](KVOStream& s) {
                       // The vector starts with its count, and each string has its own length. The
                       // empty string therefore still takes four zero bytes, and reading needs no
                       // separator.
                       s << std::vector<std::string>{"a", ""};
                   },
                   "00 00 00 02 00 00 00 01 61 00 00 00 00"},
        GoldenCase{"KVStringVector", [](KVOStream& s) { s << std::vector<KVString>{KVString("b")}; },
                   "00 00 00 01 00 00 00 01 62"},
        GoldenCase{"Point", [](KVOStream& s) { s << KVGenericPoint<int>(1, -1); }, "00 00 00 01 ff ff ff ff"},
        GoldenCase{"RectAsEdges", [](KVOStream& s) { s << KVGenericRect<int>(10, 20, 30, 40); },
                   "00 00 00 0a 00 00 00 14 00 00 00 28 00 00 00 3c"},
        // Edges beyond int used to wrap around; they are clamped.
        GoldenCase{"RectEdgesBeyondIntAreClamped",
                   [](KVOStream& s) { s << KVGenericRect<int>(INT_MAX, INT_MIN, 10, -10); },
                   "7f ff ff ff 80 00 00 00 7f ff ff ff 80 00 00 00"},
        GoldenCase{"Dimension", [](KVOStream& s) { s << KVGenericDimension<int>(3, 4); },
                   "00 00 00 03 00 00 00 04"},
        GoldenCase{"Range", [](KVOStream& s) { s.WritePair(KVGenericRange<int>(5, 9)); },
                   "00 00 00 05 00 00 00 09"}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

TEST(BinaryFormat, LongOutsideInt32FailsInsteadOfBeingCut) {
    KVMemObject block;
    KVOStream out(block);
    // The cast comes before the addition, so the sum is formed as a long; adding 1 to INT_MAX as
    // an int would overflow. The value has to be checked before the first byte goes out, which is
    // why the block must still be empty.
    EXPECT_THROW(out << static_cast<long>(INT_MAX) + 1, KVAssert);
    EXPECT_EQ(0, block.GetLength());
}

TEST(BinaryFormat, ValuesReadBackUnchanged) {
    KVMemObject block;
    {
        KVOStream out(block);
        // The values follow each other with no tags or padding between them, so a size that
        // differs between writing and reading would shift everything after it. 128 and 5 cover
        // longs with both kinds of padding.
        out << 'z' << std::int16_t{-300} << 128L << -1L << 5L << std::int32_t{-7} << 2.5 << true
            << std::uint64_t{0xFEDCBA9876543210ull} << std::string("text") << KVGenericPoint<int>(3, 4)
            << KVGenericRect<int>(10, 20, 30, 40) << KVGenericDimension<int>(7, 8);
        out.WritePair(KVGenericRange<int>(1, 2));
    }
    KVIStream in(block);
    char c = 0;
    std::int16_t s = 0;
    long l1 = 0, l2 = 0, l3 = 0;
    std::int32_t i = 0;
    double d = 0;
    bool b = false;
    std::uint64_t u = 0;
    std::string text;
    KVGenericPoint<int> point;
    KVGenericRect<int> rect;
    KVGenericDimension<int> size;
    KVGenericRange<int> range;
    in >> c >> s >> l1 >> l2 >> l3 >> i >> d >> b >> u >> text >> point >> rect >> size;
    in.ReadPair(range);
    EXPECT_EQ('z', c);
    EXPECT_EQ(-300, s);
    EXPECT_EQ(128L, l1);
    EXPECT_EQ(-1L, l2);
    EXPECT_EQ(5L, l3);
    EXPECT_EQ(-7, i);
    EXPECT_EQ(2.5, d);
    EXPECT_TRUE(b);
    EXPECT_EQ(0xFEDCBA9876543210ull, u);
    EXPECT_EQ("text", text);
    EXPECT_EQ(KVGenericPoint<int>(3, 4), point);
    // The stream holds the edges 10, 20, 40, 60, and reading has to turn them back into a width of
    // 30 and a height of 40.
    EXPECT_EQ(KVGenericRect<int>(10, 20, 30, 40), rect);
    EXPECT_EQ(KVGenericDimension<int>(7, 8), size);
    EXPECT_EQ(KVGenericRange<int>(1, 2), range);
    // Nothing may be left over, which shows that the reader took exactly as many bytes as the
    // writer produced.
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(BinaryFormat, AnyNonZeroInt16ReadsAsTrue) {
    KVMemObject block = BlockOf(HexBytes("00 02 00 00"));
    KVIStream in(block);
    // Each variable starts with the opposite of the expected result, so a read that stores nothing
    // would be noticed.
    bool first = false, second = true;
    in >> first >> second;
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

// The value comes from the first four bytes alone: ff ff ff fe is -2. The other four may hold
// anything, but they still have to be consumed, hence position 8.
TEST(BinaryFormat, LongIgnoresItsPaddingAndSignExtends) {
    KVMemObject block = BlockOf(HexBytes("ff ff ff fe 12 34 56 78"));
    KVIStream in(block);
    long value = 0;
    in >> value;
    EXPECT_EQ(-2L, value);
    EXPECT_EQ(8, in.GetPosition());
}

TEST(BinaryFormat, VersionNineReadsFourByteLongs) {
    KVMemObject block = BlockOf(HexBytes("ff ff ff ff 00 00 00 80"));
    KVIStream in(block);
    // The version has to be set before the first read, as it decides how many bytes a long takes.
    // At version 9 these 8 bytes are two longs without padding, -1 and 128; in the current format
    // they would be a single one.
    in.SetVersion(9);
    long first = 0, second = 0;
    in >> first >> second;
    EXPECT_EQ(-1L, first);
    EXPECT_EQ(128L, second);
}

// Reading adds to what the vector already holds, so a caller who wants only the stored strings
// must pass an empty vector.
TEST(BinaryFormat, StringVectorsAppend) {
    KVMemObject block = BlockOf(HexBytes("00 00 00 01 00 00 00 01 62"));
    std::vector<std::string> strings{"a"};
    KVIStream(block) >> strings;
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), strings);
    std::vector<KVString> kvStrings{KVString("a")};
    // A new stream on the same block starts at the beginning again, so one set of bytes serves
    // both kinds of string.
    KVIStream(block) >> kvStrings;
    ASSERT_EQ(2u, kvStrings.size());
    EXPECT_EQ("b", kvStrings[1].ToStdString());
}

TEST(BinaryFormat, MemoryBlockAsCountAndBytes) {
    KVMemObject payload = BlockOf(HexBytes("01 02 03"));
    KVMemObject block;
    {
        KVOStream out(block);
        out << payload;
    }
    EXPECT_EQ("00 00 00 03 01 02 03", ToHex(BytesOf(block)));
    // The target starts out longer than the payload. It must end up with just the three bytes
    // read, so a memory block is replaced, where a vector of strings is added to.
    KVMemObject copy = BlockOf(HexBytes("ff ff ff ff ff"));
    KVIStream(block) >> copy;
    EXPECT_EQ("01 02 03", ToHex(BytesOf(copy)));
}
