// Numbers, words and lines as plain text in streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Streams/KVITextStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOTextStream.h"
#include "Common/Strings/KVString.h"
#include "tests/support/KVTestSupport.h"

namespace {

// The length comes from the string's size, so no terminating zero enters the block.
KVMemObject BlockOf(const std::string& bytes) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    return block;
}

KVMemObject BlockOf(const kvtest::Bytes& bytes) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    return block;
}

std::string HexOf(const KVMemObject& block) {
    return kvtest::ToHex(block.GetData(), block.GetLength());
}

}  // namespace

TEST(KVTextStreamTest, ReadsInt32Tokens) {
    // As text this is a space, 12, a tab, -7 and a line end. The third read finds only the line
    // end and gives -1, the answer for "no number", which a real -1 in the text would give as
    // well.
    KVMemObject block = BlockOf(kvtest::HexBytes("20 31 32 09 2D 37 0D 0A"));
    KVITextStream in(block);
    std::int32_t value = 0;
    in >> value;
    EXPECT_EQ(12, value);
    in >> value;
    EXPECT_EQ(-7, value);
    in >> value;
    EXPECT_EQ(-1, value);
}

TEST(KVTextStreamTest, Int32Table) {
    struct Case {
        const char* text;
        std::int32_t value;
        int positionAfter;
    };
    // The position shows how much a read consumes: "+5x" stops at 2, before the x, and "  -0012 "
    // at 7, before the last space. An out-of-range number is still consumed whole, all 11 digits.
    const Case cases[] = {
        {"42", 42, 2},
        {"+5x", 5, 2},
        {"  -0012 ", -12, 7},
        {"-", -1, 1},    // a sign alone is no number
        {"abc", -1, 0},  // the first other character is put back
        {"", -1, 0},
        {"2147483647", 2147483647, 10},
        {"-2147483648", INT32_MIN, 11},
        {"99999999999", -1, 11},  // outside the int32 range: no number
        {"7-3", 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KVMemObject block = BlockOf(std::string(c.text));
        KVITextStream in(block);
        // The odd starting value proves that a failed read stores -1 and does not leave the
        // variable alone.
        std::int32_t value = 1234;
        in >> value;
        EXPECT_EQ(c.value, value);
        EXPECT_EQ(c.positionAfter, in.GetPosition());
    }
}

TEST(KVTextStreamTest, Int16TakesTheLow16Bits) {
    KVMemObject block = BlockOf(std::string("70000 -3 x"));
    KVITextStream in(block);
    std::int16_t value = 0;
    in >> value;
    // 70000 is read as a full number and then cut to 16 bits: 70000 - 65536 = 4464.
    EXPECT_EQ(4464, value);
    in >> value;
    EXPECT_EQ(-3, value);
    in >> value;
    EXPECT_EQ(-1, value);
}

// Unlike numbers and words, a char read does not skip blanks, and at the end of the data it leaves
// its target unchanged where a number read would store -1.
TEST(KVTextStreamTest, CharIsOneByteAsItIs) {
    KVMemObject block = BlockOf(std::string(" \tA"));
    KVITextStream in(block);
    char c = 'z';
    in >> c;
    EXPECT_EQ(' ', c);
    in >> c;
    EXPECT_EQ('\t', c);
    in >> c;
    EXPECT_EQ('A', c);
    in >> c;
    EXPECT_EQ('A', c);  // unchanged at the end
}

TEST(KVTextStreamTest, ReadsWords) {
    KVMemObject block = BlockOf(std::string("  alpha beta"));
    KVITextStream in(block);
    KVString word("x");
    in.ReadString(word);
    EXPECT_EQ("xalpha", word.StdString());  // appended, not replaced
    EXPECT_EQ(7, in.GetPosition());         // before the space
    // The space before "beta" is still unread, so this read has to skip it.
    KVString next;
    in >> next;
    EXPECT_EQ("beta", next.StdString());
    in >> next;
    EXPECT_EQ("beta", next.StdString());  // unchanged at the end
}

TEST(KVTextStreamTest, ReadLineSkipsLineEndRuns) {
    KVMemObject block = BlockOf(std::string("one\r\n\r\ntwo"));
    KVITextStream in(block);
    EXPECT_EQ("one", in.ReadLine());
    // "one" takes three bytes and the run \r\n\r\n four. The whole run goes at once, so empty
    // lines between texts are not reported.
    EXPECT_EQ(7, in.GetPosition());
    EXPECT_EQ("two", in.ReadLine());
    // An empty answer is also what the end of the data gives.
    EXPECT_EQ("", in.ReadLine());
}

TEST(KVTextStreamTest, ReadLineTable) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;  // until the first empty answer
    };
    const std::string longLine(250, 'a');  // longer than one 100-byte piece
    // In the first case the line ends come before any text, so the first answer is empty and both
    // are consumed with it.
    const Case cases[] = {
        {"\n\nx\r", {"", "x"}},  // empty only at the very start
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KVMemObject block = BlockOf(std::string(c.text));
        KVITextStream in(block);
        for (const std::string& line : c.lines) EXPECT_EQ(line, in.ReadLine());
        // Line ends after the last line have been consumed together with it, so nothing remains.
        EXPECT_TRUE(in.IsAtEnd());
    }
    KVMemObject block = BlockOf(longLine + "\r\nend");
    KVITextStream in(block);
    // At 100 bytes a piece, the line needs three pieces, which must be joined without loss, and
    // the line end is met only in the last one.
    EXPECT_EQ(longLine, in.ReadLine());
    EXPECT_EQ("end", in.ReadLine());
}

TEST(KVTextStreamTest, WriteLineBytes) {
    KVMemObject block;
    {
        KVOTextStream out(block);
        out.WriteLine("abc", true);
    }
    // The flag adds the line feed: true ends the line with 0d 0a, false with 0d alone.
    EXPECT_EQ("61 62 63 0d 0a", HexOf(block));
    {
        KVOTextStream out(block);  // empties the block
        out.WriteLine("abc", false);
    }
    EXPECT_EQ("61 62 63 0d", HexOf(block));
}

TEST(KVTextStreamTest, WritesNumbersAndStringsAsText) {
    KVMemObject block;
    KVOTextStream out(block);
    out << static_cast<std::int32_t>(-15) << ' ' << static_cast<std::int16_t>(7) << std::string("s") << "c"
        << KVString(std::string("k"));
    // The block's bytes have no terminating zero, so the string is built with an explicit length.
    EXPECT_EQ("-15 7sck", std::string(reinterpret_cast<const char*>(block.GetData()), block.GetLength()));
}

TEST(KVTextStreamTest, OtherValuesKeepTheBinaryForm) {
    KVMemObject block;
    KVOTextStream out(block);
    out << true << 1L;
    // No byte here is 31, the character '1', so neither value was written as digits.
    EXPECT_EQ("00 01 00 00 00 01 00 00 00 00", HexOf(block));
}

TEST(KVTextStreamTest, RoundTrip) {
    KVMemObject block;
    {
        KVOTextStream out(block);
        // The lowest int32 is written as a difference because 2147483648 does not fit in an int,
        // so the literal would have a wider type.
        out << static_cast<std::int32_t>(-2147483647 - 1) << ' ' << std::string("word") << '\t';
        out.WriteLine("the rest", true);
    }
    KVITextStream in(block);
    std::int32_t number = 0;
    KVString word;
    in >> number >> word;
    EXPECT_EQ(INT32_MIN, number);
    EXPECT_EQ("word", word.StdString());
    // The word read stops before the tab, which must be taken here or ReadLine would return it as
    // part of the line.
    char tab = 0;
    in >> tab;
    EXPECT_EQ('\t', tab);
    EXPECT_EQ("the rest", in.ReadLine());
}
