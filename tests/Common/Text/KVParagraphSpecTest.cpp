/*
 * Pins the defaults, the constructor order and the stored bytes of a paragraph format. One sample
 * is written and compared with fixed hex text, and the same text is read back into a default
 * object, so Write and Read are each held to the layout and not just to one another. Damaged input
 * must end in a KVException with the object unchanged. A last test covers the small record for a
 * tab's position, type and common flag.
 */
#include "Common/Text/KVParagraphSpec.h"

#include <gtest/gtest.h>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"
#include "tests/support/KVTestSupport.h"

using kvstreamtest::BlockOf;
using kvstreamtest::BytesOf;

namespace {

// Every field different, so that a swapped field shows in the bytes.
KVParagraphSpec SampleSpec() {
    return KVParagraphSpec(KVStyleSheetID(3, 7, true), 10, 20, 500, 12, 2, 14, true,
                           KVParagraphSpec::kAlignCenter);
}

// Numbers take four bytes with the high byte first, so 500 is 000001f4, and booleans take two. The
// first 0000000a is the length of the style sheet record, 4 + 4 + 2 = 10 bytes, not counting
// itself. The whole text is 14 + 30 = 44 bytes.
const char* const kSampleSpecHex =
    "0000000a 00000003 00000007 0001"  // "StyleSheetID" record: StyleID, ParagraphStyleID, Consistent
    "0000000a"                         // "FirstIndent"
    "00000014"                         // "LeftIndent"
    "000001f4"                         // "SpaceAfter": the right indent
    "0000000c"                         // "SpaceBefore"
    "00000002"                         // "Spacing"
    "0001"                             // "NewPage"
    "00000001"                         // "Alignment"
    "0000000e";                        // "Leading"

kvtest::Bytes WriteSpec(KVParagraphSpec& spec) {
    KVMemObject block;
    KVOStream out(block);
    spec.Write(out);
    return BytesOf(block);
}

}  // namespace

TEST(KVParagraphSpecTest, DefaultHasRightIndent612AndAnEmptyConsistentStyleSheet) {
    const KVParagraphSpec spec;
    EXPECT_EQ(612, spec.GetRightIndent());
    EXPECT_EQ(0, spec.GetFirstIndent());
    EXPECT_EQ(0, spec.GetLeftIndent());
    EXPECT_EQ(0, spec.GetSpaceBefore());
    EXPECT_EQ(0, spec.GetSpacing());
    EXPECT_EQ(0, spec.GetLeading());
    EXPECT_FALSE(spec.GetNewPage());
    EXPECT_EQ(KVParagraphSpec::kAlignLeft, spec.GetAlignment());
    EXPECT_TRUE(spec.GetStyleSheetID().IsEmpty());
    EXPECT_TRUE(spec.GetStyleSheetID().IsConsistent());
}

TEST(KVParagraphSpecTest, ConstructorTakesTheValuesInFieldOrder) {
    const KVParagraphSpec spec = SampleSpec();
    EXPECT_EQ(KVStyleSheetID(3, 7, true), spec.GetStyleSheetID());
    EXPECT_EQ(10, spec.GetFirstIndent());
    EXPECT_EQ(20, spec.GetLeftIndent());
    EXPECT_EQ(500, spec.GetRightIndent());
    EXPECT_EQ(12, spec.GetSpaceBefore());
    EXPECT_EQ(2, spec.GetSpacing());
    // The constructor takes leading right after spacing, while the stream stores it last, after
    // the alignment.
    EXPECT_EQ(14, spec.GetLeading());
    EXPECT_TRUE(spec.GetNewPage());
    EXPECT_EQ(KVParagraphSpec::kAlignCenter, spec.GetAlignment());
}

TEST(KVParagraphSpecTest, GoldenStreamPutsTheRightIndentThirdAndLeadingLast) {
    KVParagraphSpec spec = SampleSpec();
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes(kSampleSpecHex)), kvtest::ToHex(WriteSpec(spec)));
}

TEST(KVParagraphSpecTest, ReadRestoresEveryField) {
    KVMemObject input = BlockOf(kvtest::HexBytes(kSampleSpecHex));
    KVIStream in(input);
    // Starts from the defaults, none of whose numbers equal the sample's, so a field that Read
    // skipped would differ.
    KVParagraphSpec spec;
    spec.Read(in);
    EXPECT_EQ(SampleSpec(), spec);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(KVParagraphSpecTest, RoundTripOfTheDefaultAndOfSetFields) {
    KVParagraphSpec edited;
    // The negative style and leading values check that the sign survives the four stored bytes.
    edited.SetStyleSheetID(KVStyleSheetID(4, -2, false));
    edited.SetRightIndent(432);
    edited.SetAlignment(KVParagraphSpec::kAlignForceRight);
    edited.SetLeading(-3);
    for (KVParagraphSpec original : {KVParagraphSpec(), edited}) {
        KVMemObject input = BlockOf(WriteSpec(original));
        KVIStream in(input);
        // The target is filled with nines and ones, so a field left untouched by Read would not
        // pass for one of the default's zeros.
        KVParagraphSpec back(KVStyleSheetID(9, 9, true), 1, 1, 1, 1, 1, 1, true, 1);
        back.Read(in);
        EXPECT_EQ(original, back);
    }
}

TEST(KVParagraphSpecTest, DamagedStyleSheetRecordIsAnErrorNotACrash) {
    // The nested record claims more bytes than the data holds.
    KVMemObject input = BlockOf(kvtest::HexBytes("7fffffff 00000003"));
    KVIStream in(input);
    KVParagraphSpec spec;
    EXPECT_THROW(spec.Read(in), KVException);
    // The failed read must leave no half-filled format behind: the object still equals a default
    // one.
    EXPECT_EQ(KVParagraphSpec(), spec);
}

TEST(KVStyleRunInfoTest, HoldsPositionTypeAndCommonFlag) {
    KVStyleRunInfo tab(144, KVStyleRunInfo::kDecimalTab, false);
    EXPECT_EQ(144, tab.GetPosition());
    // The bare 4 here and the 2 below fix the numbers of the two constants, so renumbering the tab
    // types fails the test.
    EXPECT_EQ(4, tab.GetType());
    EXPECT_FALSE(tab.IsCommon());
    tab.SetPosition(72);
    tab.SetType(KVStyleRunInfo::kCenterTab);
    tab.SetCommon(true);
    EXPECT_EQ(KVStyleRunInfo(72, 2, true), tab);
}
