/*
 * Checks the Base85 text form of picture bytes, first against fixed tables and then with random
 * bytes. Encode fills the input with zeros to a multiple of four and writes each group as five
 * digits, or as one tilde when the group is all zero. Decode takes the text together with a
 * length, which is a least size and not a cut, so a round trip returns the padded bytes. A refused
 * text gives nullopt, which is why the expected values are wrapped in an optional.
 */
#include "xml/Images/KVXMLBase85Codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = KVXMLBase85Codec::Bytes;

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

struct EncodeCase {
    const char* name;
    Bytes bytes;
    std::string text;
    std::int64_t length;
};

TEST(KVXMLBase85CodecTest, EncodesEachGroupOfFourLittleEndianBytes) {
    // In the first case the bytes 01 02 03 00 make 0x00030201 = 197121 = 27 × 7225 + 24 × 85 + 6,
    // so the digits are 0 0 27 24 6. A digit d is written as the character '!' + d, except that 5,
    // 27 and 29 become v, w and x, the characters after the u of digit 84.
    const EncodeCase cases[] = {
        {"three bytes padded to four", {0x01, 0x02, 0x03}, "!!w9'", 4},
        {"three letters", BytesOf("abc"), "!+TJH", 4},
        {"four zero bytes", {0, 0, 0, 0}, "~", 4},
        {"eight zero bytes", Bytes(8, 0), "~~", 8},
        {"one zero byte padded", {0}, "~", 4},
        {"nothing", {}, "", 0},
        {"the largest group", {0xFF, 0xFF, 0xFF, 0xFF}, "s8W-!", 4},
        // 5 × 85 = 425: digits 0 0 0 5 0; 27 × 85 = 2295: 0 0 0 27 0; 29: 0 0 0 0 29.
        {"digit 5 is v", {0xA9, 0x01, 0, 0}, "!!!v!", 4},
        {"digit 27 is w", {0xF7, 0x08, 0, 0}, "!!!w!", 4},
        {"digit 29 is x", {29, 0, 0, 0}, "!!!!x", 4},
        {"a zero group between others", {1, 0, 0, 0, 0, 0, 0, 0, 2}, "!!!!\"~!!!!#", 12},
    };
    for (const EncodeCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.text, KVXMLBase85Codec::Encode(test.bytes));
        EXPECT_EQ(test.length, KVXMLBase85Codec::PaddedLength(test.bytes.size()));
        Bytes padded = test.bytes;
        // The text does not tell three bytes from four, so the expected value is grown with zeros
        // to the padded length.
        padded.resize(static_cast<std::size_t>(test.length), 0);
        EXPECT_EQ(std::optional<Bytes>(padded), KVXMLBase85Codec::Decode(test.text, test.length));
    }
}

TEST(KVXMLBase85CodecTest, TheFileNeverHoldsTheCharactersXMLEscapes) {
    std::mt19937 random(85);
    // 4096 is a multiple of four, so nothing is padded and the decoded bytes must equal the input
    // itself.
    Bytes bytes(4096);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    const std::string text = KVXMLBase85Codec::Encode(bytes);
    EXPECT_EQ(std::string::npos, text.find_first_of("&<>"));
    EXPECT_EQ(std::optional<Bytes>(bytes), KVXMLBase85Codec::Decode(text, 4096));
}

struct DecodeCase {
    const char* name;
    std::string text;
    std::int64_t length;
    std::optional<Bytes> bytes;
};

TEST(KVXMLBase85CodecTest, DecodesTextsOfAnyLayoutAndRefusesDamagedOnes) {
    const Bytes group = {0x01, 0x02, 0x03, 0x00};
    const Bytes two = {0x01, 0x02, 0x03, 0x00, 0x01, 0x02, 0x03, 0x00};
    Bytes twelve = two;
    twelve.resize(12, 0);
    // Missing digits of a short group count as zeros: "!!w" is 27 × 7225 = 195075 = 0x0002FA03,
    // stored as 03 FA 02 00. The literal with \x01 is split in two because a 9 directly after it
    // would be read as part of the hex escape.
    const DecodeCase cases[] = {
        {"white space between characters", " !!\n w9\t'\r\n", 4, group},
        {"two groups of length 8", "!!w9'!!w9'", 8, two},
        {"two groups of length 4 keep both", "!!w9'!!w9'", 4, two},
        {"two groups of length 12 end in zeros", "!!w9'!!w9'", 12, twelve},
        {"the characters XML escapes read as digits 5, 27, 29", "!!!&!!!!<!!!!!>", 12,
         Bytes{0xA9, 0x01, 0, 0, 0xF7, 0x08, 0, 0, 29, 0, 0, 0}},
        {"a short last group takes the digits read", "!!w9'!!w", 8, Bytes{1, 2, 3, 0, 0x03, 0xFA, 0x02, 0}},
        {"a tilde ends a short group", "!!w~", 8, Bytes{0x03, 0xFA, 0x02, 0, 0, 0, 0, 0}},
        {"an empty text of length 0", "", 0, Bytes{}},
        // Refused: the record keeps what it had.
        {"a negative length", "~", -1, std::nullopt},
        {"a missing length", "!!w9'", -1, std::nullopt},
        {"more bytes than the text can hold", "~", 5, std::nullopt},
        {"the largest length", "!!w9'", 2147483647, std::nullopt},
        {"blanks hold no bytes", "~   \n\n   ", 8, std::nullopt},
        {"a digit above 84", "!!y9'", 4, std::nullopt},
        {"a character below the digits",
         "!!\x01"
         "9'",
         4, std::nullopt},
        {"a byte above ASCII", "!!\xC3\xA9'", 4, std::nullopt},
    };
    for (const DecodeCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.bytes, KVXMLBase85Codec::Decode(test.text, test.length));
    }
}

TEST(KVXMLBase85CodecTest, FourBytesPerCharacterIsTheMostALengthMayAsk) {
    // Three tildes allow 3 × 4 = 12 bytes, and the blanks between them do not raise the limit.
    EXPECT_EQ(std::optional<Bytes>(Bytes(12, 0)), KVXMLBase85Codec::Decode("~ ~ ~", 12));
    EXPECT_EQ(std::nullopt, KVXMLBase85Codec::Decode("~ ~ ~", 13));
}

TEST(KVXMLBase85CodecTest, RandomBytesOfEveryLengthComeBackPadded) {
    std::mt19937 random(4);
    // Sizes 0 to 39 meet every remainder modulo four, the empty input included.
    for (std::size_t size = 0; size < 40; ++size) {
        Bytes bytes(size);
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random());
        const std::int64_t length = KVXMLBase85Codec::PaddedLength(size);
        Bytes padded = bytes;
        padded.resize(static_cast<std::size_t>(length), 0);
        EXPECT_EQ(std::optional<Bytes>(padded),
                  KVXMLBase85Codec::Decode(KVXMLBase85Codec::Encode(bytes), length))
            << size;
    }
}

}  // namespace
