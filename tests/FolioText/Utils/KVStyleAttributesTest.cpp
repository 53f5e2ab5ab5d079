/*
 * Checks how style attributes are read from and written to style records and ranges of text.
 * Reading a range gives a style and a mask, and the mask tells whether a value is the same over
 * the whole range, which a reading reports as consistent. Writing goes through a StyleChange,
 * which pairs the new values with a mask of those to apply. A random test holds the combined read
 * of style and font against the separate reads, and the last tests cover the values a KVStyleRun
 * derives from its records.
 */
#include "FolioText/Utils/KVStyleAttributes.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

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
    // All bits set in the three colour channels mean one colour throughout. The fourth member is 0
    // here and does not count.
    mask.backColor = {0xFFFF, 0xFFFF, 0xFFFF, 0};
    mask.textColor = {0, 0, 0, 0};  // two text colours in the range
    const AttributeReading<KVColor> back = ReadBackColor(style, mask);
    EXPECT_EQ(back.value, KVColor::Yellow);
    EXPECT_TRUE(back.consistent);
    EXPECT_FALSE(ReadTextColor(style, mask).consistent);
}

TEST(KVStyleAttributes, StyleBitsTakeStandardValuesAndNeverWriteBit20) {
    // With all bits set in both arguments, each style value shows the number that stands for "on":
    // 1 for bit 0, but other numbers for small caps, superscript and subscript.
    const StyleChange change = StyleBitsChange(0xFFFFFFFF, 0xFFFFFFFF);
    EXPECT_EQ(change.style.styleValues[kSmallCapsBit], 75);
    EXPECT_EQ(change.style.styleValues[kSuperscriptBit], 3);
    EXPECT_EQ(change.style.styleValues[kSubscriptBit], 3);
    EXPECT_EQ(change.style.styleValues[0], 1);
    // The mask has to be zero as well, so that applying the change leaves this value of the text
    // as it is.
    EXPECT_EQ(change.mask.styleValues[kNeverWrittenBit], 0);
    EXPECT_EQ(change.style.styleValues[kNeverWrittenBit], 0);
}

TEST(KVStyleAttributes, TakeStyleFlagClearsTheAdornment) {
    TextEngine::StyleRecord style;
    style.styleValues[kAdornmentStyleBit] = 2;
    // The first call resets the value in the record it is given, so the second call on the same
    // record finds nothing to take.
    EXPECT_TRUE(TakeStyleFlag(style));
    EXPECT_FALSE(TakeStyleFlag(style));
}

class KVStyleAttributesRangeTest : public FTUtilsFixture {};

TEST_F(KVStyleAttributesRangeTest, TagNumberIsWrittenOnlyWhenValidAndDifferent) {
    SetText(Doc(), u"abcdef");
    const TextEngine::OffsetRange range{0, 6};
    // The pair holds the value and whether it is valid. An invalid 7 is not written, and the range
    // keeps its 0.
    EXPECT_FALSE(WriteStyleValueInRange(Doc(), range, kTagNumberBit, {7, false}, 0));
    EXPECT_EQ(ReadStyleValue(ReadStyleOfRange(Doc(), range).style, {}, kTagNumberBit).value, 0);
    EXPECT_TRUE(WriteStyleValueInRange(Doc(), range, kTagNumberBit, {7, true}, 0));
    const StyleChange read = ReadStyleOfRange(Doc(), range);
    const AttributeReading<int> tag = ReadStyleValue(read.style, read.mask, kTagNumberBit);
    EXPECT_EQ(tag.value, 7);
    EXPECT_TRUE(tag.consistent);
    // The whole range already has tag 7, so nothing is written and the answer is false.
    EXPECT_FALSE(WriteStyleValueInRange(Doc(), range, kTagNumberBit, {7, true}, 0));
}

TEST_F(KVStyleAttributesRangeTest, PointSizeRoundTripsThroughTheRange) {
    SetText(Doc(), u"abcdef");
    const TextEngine::OffsetRange range{0, 3};
    ApplyStyleChangeToRange(Doc(), range, PointSizeChange(18), 0);
    const StyleChange read = ReadStyleOfRange(Doc(), range);
    EXPECT_EQ(ReadPointSize(read.style, read.mask).value, 18);
    EXPECT_TRUE(ReadPointSize(read.style, read.mask).consistent);
    // Only the first three characters were set to 18, so this wider range holds two sizes and its
    // reading is not consistent.
    const StyleChange mixed = ReadStyleOfRange(Doc(), {0, 6});
    EXPECT_FALSE(ReadPointSize(mixed.style, mixed.mask).consistent);
}

TEST_F(KVStyleAttributesRangeTest, FontNameRoundTripsThroughTheRange) {
    SetText(Doc(), u"abcdef");
    WriteFontNameInRange(Doc(), {0, 3}, "Courier Korvel", false);
    const AttributeReading<std::string> name = ReadFontNameOfRange(Doc(), {0, 3});
    EXPECT_EQ(name.value, "Courier Korvel");
    EXPECT_TRUE(name.consistent);
    // The end of the written range is exclusive, so the character at 3 keeps its old font.
    EXPECT_NE(ReadFontNameOfRange(Doc(), {3, 6}).value, "Courier Korvel");
    EXPECT_FALSE(ReadFontNameOfRange(Doc(), {0, 6}).consistent);
}

// The style and font read together equal the two read apart, over seeded random texts of
// random sizes, style bits and font names and over random ranges (carets, blanks, several runs).
TEST_F(KVStyleAttributesRangeTest, StyleAndFontReadTogetherAreWhatEachReadAloneGives) {
    const char* const fonts[] = {"Courier Korvel", "Arial", "Times"};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Each round has its own fixed seed, so a failure can be repeated. The message built below
        // names the seed and the range.
        std::mt19937 random(seed);
        TextEngine::MemoryRef doc = NewDoc();
        SetText(doc, u"Rain  falls\ron the   roof.\r  \r\tAnd then  it stops.");
        const std::int64_t length = static_cast<std::int64_t>(TextOf(doc).size());
        // The length itself can be drawn too, so that ranges reach the end of the text and a caret
        // can stand behind the last character.
        std::uniform_int_distribution<std::int64_t> offset(0, length);
        std::uniform_int_distribution<int> pick(0, 5);
        // One draw in six reuses the first offset and gives a caret. Otherwise the two offsets
        // come in any order and are sorted, so that start is not greater than end.
        const auto randomRange = [&] {
            std::int64_t a = offset(random);
            std::int64_t b = pick(random) == 0 ? a : offset(random);
            return TextEngine::OffsetRange{std::min(a, b), std::max(a, b)};
        };
        for (int edits = 0; edits < 8; ++edits) {
            const TextEngine::OffsetRange range = randomRange();
            // A caret has no characters to change, so it is used only for the reads.
            if (range.start == range.end) continue;
            // The six values of pick fall evenly on the three kinds of edit. Sizes run from 10 to
            // 20 in steps of two, and the style edit switches on one of the bits 0 to 5.
            switch (pick(random) % 3) {
                case 0:
                    ApplyStyleChangeToRange(doc, range, PointSizeChange(10 + pick(random) * 2), 0);
                    break;
                case 1:
                    ApplyStyleChangeToRange(doc, range, StyleBitsChange(1u << pick(random), 0xFFFFFFFF), 0);
                    break;
                default:
                    WriteFontNameInRange(doc, range, fonts[pick(random) % 3], false);
                    break;
            }
        }
        for (int reads = 0; reads < 30; ++reads) {
            const TextEngine::OffsetRange range = randomRange();
            const StyleChange style = ReadStyleOfRange(doc, range);
            const AttributeReading<std::string> name = ReadFontNameOfRange(doc, range);
            const StyleAndFontReading both = ReadStyleAndFontNameOfRange(doc, range);
            const std::string at = "seed " + std::to_string(seed) + " range " + std::to_string(range.start) +
                                   "-" + std::to_string(range.end);
            // Compares the records byte by byte, so every field counts without being named here,
            // and both ways of reading must fill the records alike.
            EXPECT_EQ(0, std::memcmp(&style.style, &both.style.style, sizeof style.style)) << at;
            EXPECT_EQ(0, std::memcmp(&style.mask, &both.style.mask, sizeof style.mask)) << at;
            EXPECT_EQ(name.value, both.fontName.value) << at;
            EXPECT_EQ(name.consistent, both.fontName.consistent) << at;
        }
    }
}

struct SpacingCase {
    std::int64_t lineSpacing;
    KVStyleRun::SpacingCode expected;
};

TEST(KVStyleRun, SpacingCodes) {
    // Line spacing is a fixed-point number with 16 fraction bits: 0x10000 is 1.0 and 0x18000 is
    // 1.5. Double spacing, 0x20000, has no code of its own here and counts as other, and so does
    // zero.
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
    // The run goes from 4 to 20 but the walked range ends at 10, so 10 - 4 = 6 is left. In the
    // next line the run ends first, at 8, which gives 4.
    EXPECT_EQ(KVStyleRun(4, 20, 10, {}, {}).GetLength(), 6);
    EXPECT_EQ(KVStyleRun(4, 8, 10, {}, {}).GetLength(), 4);
    TextEngine::StyleRecord style;
    // This is 14.5 with 16 fraction bits, and GetPointSize drops the half.
    style.pointSize = 0x000E8000;
    KVStyleRun run(0, 1, 1, style, {});
    EXPECT_EQ(run.GetPointSize(), 14);
    run.SetTagNumber(5);
    EXPECT_EQ(run.GetTagNumber(), 5);
}

}  // namespace
