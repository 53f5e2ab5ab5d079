// Clipboard types: code packing, the decimal text of code-only types, equality and ordering.
#include "Common/UI/KVClipboardType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "tests/support/KVTestSupport.h"

namespace {

struct PackCase {
    std::string text;
    std::uint32_t stored;    // the constructor's code (zero padding)
    std::uint32_t typeCode;  // GetTypeCode (blank padding)
};

void PrintTo(const PackCase& c, std::ostream* out) {
    *out << kvtest::ToHex(c.text.data(), c.text.size());
}

class ClipboardTypePacking : public testing::TestWithParam<PackCase> {};

TEST_P(ClipboardTypePacking, PacksTheFirstFourBytesBigEndian) {
    const PackCase& c = GetParam();
    const KVClipboardType type{KVString(c.text)};
    EXPECT_EQ(static_cast<std::int32_t>(c.stored), type.GetStoredCode());
    EXPECT_EQ(static_cast<std::int32_t>(c.typeCode), type.GetTypeCode());
    EXPECT_EQ(c.text, type.GetString().StdString());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClipboardTypePacking,
    testing::Values(PackCase{"TEXT", 0x54455854u, 0x54455854u},
                    PackCase{"public.utf8-plain-text", 0x7075626Cu, 0x7075626Cu},
                    PackCase{"A", 0x41000000u, 0x41202020u}, PackCase{"PDF", 0x50444600u, 0x50444620u},
                    PackCase{"JPG ", 0x4A504720u, 0x4A504720u},
                    // Bytes above 0x7F are unsigned: the code of "\xFF\xFE" is negative, not sign-smeared.
                    PackCase{"\xFF\xFE", 0xFFFE0000u, 0xFFFE2020u}));

TEST(ClipboardType, CodeOnlyTypeHasItsDecimalCodeAsString) {
    const KVClipboardType type(30);
    EXPECT_EQ("30", type.GetString().StdString());
    EXPECT_EQ(30, type.GetTypeCode());
    EXPECT_FALSE(type.HasTypeString());
    EXPECT_EQ("-5", KVClipboardType(-5).GetString().StdString());
}

TEST(ClipboardType, EmptyStringPacksToZero) {
    const KVClipboardType type{KVString("")};
    EXPECT_EQ(0, type.GetStoredCode());
    EXPECT_EQ(0, type.GetTypeCode());
    EXPECT_EQ("0", type.GetString().StdString());
    EXPECT_EQ(KVClipboardType(0), type);
}

TEST(ClipboardType, SameCodeDifferentStringsAreNotEqualButEquivalent) {
    const KVClipboardType a{KVString("TEXT")};
    const KVClipboardType b{KVString("TEXTUAL")};
    const KVClipboardType c(0x54455854);
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_FALSE(a < c);
    EXPECT_EQ(a, KVClipboardType(KVString("TEXT")));
}

TEST(ClipboardType, OrderingIsBySignedCode) {
    const KVClipboardType negative{KVString("\xA7xyz")};  // 0xA7... is below zero
    const KVClipboardType small(5);
    const KVClipboardType text{KVString("TEXT")};
    EXPECT_LT(negative, small);
    EXPECT_LT(small, text);
    std::map<KVClipboardType, int> kinds;
    kinds[text] = 21;
    kinds[KVClipboardType(0x54455854)] = 99;  // the same key: ordering ignores the string
    EXPECT_EQ(1u, kinds.size());
    EXPECT_EQ(99, kinds.at(KVClipboardType(KVString("TEXT"))));
}

TEST(ClipboardType, Constants) {
    EXPECT_EQ("public.utf8-plain-text", KVClipboardType::GetPlainTextType().GetString().StdString());
    EXPECT_EQ("com.korvel.item.box", KVClipboardType::GetBoardItemType().GetString().StdString());
    EXPECT_EQ(0x636F6D2E, KVClipboardType::GetBoardItemType().GetTypeCode());
}

}  // namespace
