#include "FolioText/Utils/KVStyleAttributes.h"

#include "FolioText/Utils/KVFolioUtils.h"
#include "FolioText/Utils/KVStyleRun.h"
#include "engine/format/TEFormatRanges.h"
#include "tests/FolioText/support/FTUtilsFixture.h"

namespace {

using FolioTesting::FTUtilsFixture;
using namespace KVFolioUtils;

TEST(KVStyleAttributes, BackColourIsConsistentWhenItsChannelsAreWhole) {
    TextEngine::StyleRecord style;
    style.backColor = ColorToEngineColor(KVColor::Yellow);
    TextEngine::StyleRecord mask;
    mask.backColor = {0xFFFF, 0xFFFF, 0xFFFF, 0};
    mask.textColor = {0, 0, 0, 0};  // two text colours in the range
    const AttributeReading<KVColor> back = ReadBackColor(style, mask);
    EXPECT_EQ(back.value, KVColor::Yellow);
    EXPECT_TRUE(back.consistent);
    EXPECT_FALSE(ReadTextColor(style, mask).consistent);
}

TEST(KVStyleAttributes, StyleBitsTakeStandardValuesAndNeverWriteBit20) {
    const StyleChange change = StyleBitsChange(0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(change.style.styleValues[kSmallCapsBit], 75);
    EXPECT_EQ(change.style.styleValues[kSuperscriptBit], 3);
    EXPECT_EQ(change.style.styleValues[kSubscriptBit], 3);
    EXPECT_EQ(change.style.styleValues[0], 1);
    EXPECT_EQ(change.mask.styleValues[kNeverWrittenBit], 0);
    EXPECT_EQ(change.style.styleValues[kNeverWrittenBit], 0);
}

TEST(KVStyleAttributes, TakeStyleFlagClearsTheAdornment) {
    TextEngine::StyleRecord style;
    style.styleValues[kAdornmentStyleBit] = 2;
    EXPECT_TRUE(TakeStyleFlag(style));
    EXPECT_FALSE(TakeStyleFlag(style));
}

class KVStyleAttributesRangeTest : public FTUtilsFixture {};

TEST_F(KVStyleAttributesRangeTest, TagNumberIsWrittenOnlyWhenValidAndDifferent) {
    SetText(Doc(), u"abcdef");
    const TextEngine::OffsetRange range{0, 6};
    EXPECT_FALSE(WriteStyleValueInRange(Doc(), range, kTagNumberBit, {7, false}, 0));
    EXPECT_EQ(ReadStyleValue(ReadStyleOfRange(Doc(), range).style, {}, kTagNumberBit).value, 0);
    EXPECT_TRUE(WriteStyleValueInRange(Doc(), range, kTagNumberBit, {7, true}, 0));
    const StyleChange read = ReadStyleOfRange(Doc(), range);
    const AttributeReading<int> tag = ReadStyleValue(read.style, read.mask, kTagNumberBit);
    EXPECT_EQ(tag.value, 7);
    EXPECT_TRUE(tag.consistent);
    EXPECT_FALSE(WriteStyleValueInRange(Doc(), range, kTagNumberBit, {7, true}, 0));
}

TEST_F(KVStyleAttributesRangeTest, PointSizeRoundTripsThroughTheRange) {
    SetText(Doc(), u"abcdef");
    const TextEngine::OffsetRange range{0, 3};
    ApplyStyleChangeToRange(Doc(), range, PointSizeChange(18), 0);
    const StyleChange read = ReadStyleOfRange(Doc(), range);
    EXPECT_EQ(ReadPointSize(read.style, read.mask).value, 18);
    EXPECT_TRUE(ReadPointSize(read.style, read.mask).consistent);
    const StyleChange mixed = ReadStyleOfRange(Doc(), {0, 6});
    EXPECT_FALSE(ReadPointSize(mixed.style, mixed.mask).consistent);
}

TEST_F(KVStyleAttributesRangeTest, FontNameRoundTripsThroughTheRange) {
    SetText(Doc(), u"abcdef");
    WriteFontNameInRange(Doc(), {0, 3}, "Courier Korvel", false);
    const AttributeReading<std::string> name = ReadFontNameOfRange(Doc(), {0, 3});
    EXPECT_EQ(name.value, "Courier Korvel");
    EXPECT_TRUE(name.consistent);
    EXPECT_NE(ReadFontNameOfRange(Doc(), {3, 6}).value, "Courier Korvel");
    EXPECT_FALSE(ReadFontNameOfRange(Doc(), {0, 6}).consistent);
}

struct SpacingCase {
    std::int64_t lineSpacing;
    KVStyleRun::SpacingCode expected;
};

TEST(KVStyleRun, SpacingCodes) {
    const SpacingCase cases[] = {
        {0x10000, KVStyleRun::kSingleSpacing},
        {0x18000, KVStyleRun::kOneAndHalfSpacing},
        {0x20000, KVStyleRun::kOtherSpacing},
        {0, KVStyleRun::kOtherSpacing},
    };
    for (const SpacingCase& c : cases) {
        TextEngine::ParagraphRecord paragraph;
        paragraph.lineSpacing = c.lineSpacing;
        EXPECT_EQ(KVStyleRun(0, 1, 1, {}, paragraph).GetSpacingCode(), c.expected) << c.lineSpacing;
    }
}

TEST(KVStyleRun, LengthStopsAtTheWalkedRange) {
    EXPECT_EQ(KVStyleRun(4, 20, 10, {}, {}).GetLength(), 6);
    EXPECT_EQ(KVStyleRun(4, 8, 10, {}, {}).GetLength(), 4);
    TextEngine::StyleRecord style;
    style.pointSize = 0x000E8000;
    KVStyleRun run(0, 1, 1, style, {});
    EXPECT_EQ(run.GetPointSize(), 14);
    run.SetTagNumber(5);
    EXPECT_EQ(run.GetTagNumber(), 5);
}

}  // namespace
