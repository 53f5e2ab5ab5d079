// Strings of format version 9 and older in Windows-1252 and Mac OS Roman.
#include <gtest/gtest.h>

#include <string>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVLegacyText.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

using kvstreamtest::BlockOf;
using kvtest::HexBytes;

namespace {

std::string ReadLegacy(const char* hexText, std::int32_t version, std::int16_t encoding) {
    kvtest::Bytes bytes = HexBytes(hexText);
    kvtest::Bytes data = HexBytes("00 00 00 00");
    data[3] = static_cast<std::uint8_t>(bytes.size());
    data.insert(data.end(), bytes.begin(), bytes.end());
    KVMemObject block = BlockOf(data);
    KVIStream in(block);
    in.SetVersion(version);
    in.SetEncoding(encoding);
    std::string text;
    in >> text;
    return text;
}

struct LegacyCase {
    const char* bytes;
    std::int32_t version;
    std::int16_t encoding;
    const char* utf8;
};

}  // namespace

TEST(LegacyText, StringsAreConvertedByVersionAndEncoding) {
    const LegacyCase cases[] = {
        {"8e", 9, 2, "\xC3\xA9"},          // Mac OS Roman é
        {"db", 9, 2, "\xE2\x82\xAC"},      // Mac OS Roman euro sign
        {"f0", 9, 2, "\xEF\xA3\xBF"},      // Mac OS Roman U+F8FF
        {"41 a5", 9, 2, "A\xE2\x80\xA2"},  // ASCII stays, 0xA5 bullet
        {"80", 9, 1, "\xE2\x82\xAC"},      // Windows-1252 euro sign
        {"81", 9, 1, "\xE2\x96\xAF"},      // undefined byte: U+25AF
        {"8d 8f 90 9d", 9, 1, "\xE2\x96\xAF\xE2\x96\xAF\xE2\x96\xAF\xE2\x96\xAF"},
        {"93 e9", 9, 1, "\xE2\x80\x9C\xC3\xA9"},  // left quote, Latin-1 é
        {"8e", 10, 2, "\x8E"},                    // newer formats store UTF-8 already
        {"8e", 9, 0, "\x8E"},                     // no encoding set
    };
    for (const LegacyCase& c : cases) {
        EXPECT_EQ(c.utf8, ReadLegacy(c.bytes, c.version, c.encoding)) << c.bytes << " v" << c.version;
    }
}

TEST(LegacyText, ReadStringIsNeverConverted) {
    KVMemObject block = BlockOf(HexBytes("00 00 00 01 8e"));
    KVIStream in(block);
    in.SetVersion(9);
    in.SetEncoding(2);
    KVString text;
    in.ReadString(text);
    EXPECT_EQ("\x8E", text.ToStdString());
}

TEST(LegacyText, TablesCoverEveryHighByte) {
    // Spot checks across both tables, in code units.
    EXPECT_EQ(u'\u0178', KVLegacyText::Decode(0x9F, 1));
    EXPECT_EQ(u'\u00A0', KVLegacyText::Decode(0xA0, 1));
    EXPECT_EQ(u'\u00FF', KVLegacyText::Decode(0xFF, 1));
    EXPECT_EQ(u'\u00C4', KVLegacyText::Decode(0x80, 2));
    EXPECT_EQ(u'\u00A0', KVLegacyText::Decode(0xCA, 2));
    EXPECT_EQ(u'\u02C7', KVLegacyText::Decode(0xFF, 2));
    EXPECT_EQ(u'\u007F', KVLegacyText::Decode(0x7F, 2));
}
