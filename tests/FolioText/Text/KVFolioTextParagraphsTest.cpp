/*
 * Checks how KVFolioText reads and writes paragraph formats and style sheets, and how
 * KVStyleSheetParagraphs searches a text by them. Each test starts from a fresh 612-wide document,
 * and its literal offsets depend on that text: "first" is 0..5, "second" 6..12 and "third" 13..18,
 * with one offset for the break between two paragraphs. Formats go in through the text object and
 * are read back through it, or from the engine document where the stored form matters. The search
 * tests use a derived fixture that appends a fourth paragraph and puts two of the four into style
 * sheets.
 */
#include "FolioText/Text/KVFolioText.h"

#include <gtest/gtest.h>

#include <memory>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/format/TENamedStyles.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERecords.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TEShape.h"
#include "tests/FolioText/support/FTTextFixture.h"

using FolioTesting::InsertText;

namespace {

constexpr int kPageWidth = 612;

class KVFolioTextParagraphsTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_unique<KVFolioText>();
        // The page width goes in the last member, the right edge, with the left edge at 0. Right
        // indents in these tests are therefore distances from 0, and 612 means no inset at all.
        const TextEngine::Rect page{0, 0, 792, kPageWidth};
        // The shape is allocated with the document's own memory globals, so mText has to exist
        // first. The fixture disposes of it itself once SetAreas has had it.
        const TextEngine::Shape area = TextEngine::NewShape(TextEngine::GetMemoryGlobals(Doc()), &page);
        TextEngine::SetAreas(Doc(), nullptr, area, nullptr);
        TextEngine::DisposeShape(area);
        InsertText(Doc(), "first\rsecond\rthird");
    }
    void TearDown() override {
        // The text goes before the base fixture is torn down, the reverse of the order in SetUp.
        mText.reset();
        FTTextFixture::TearDown();
    }

    KVFolioText& Text() { return *mText; }
    // Usable only between SetUp and TearDown, because the reference comes from mText, which is
    // null outside them.
    TextEngine::MemoryRef Doc() { return mText->GetEngineRef(); }

private:
    std::unique_ptr<KVFolioText> mText;
};

TEST_F(KVFolioTextParagraphsTest, TheRightIndentIsMeasuredFromThePageLeft) {
    Text().SetParagraphDesc(KVParagraphDesc::MakeRightIndent(468), KVRangeSpec(0, 3));
    const KVParagraphDesc read = Text().GetParagraphDesc(KVRangeSpec(0, 3));
    ASSERT_TRUE(read.IsRightIndentValid());
    EXPECT_EQ(468, read.GetRightIndent());
    // The engine keeps the inset from the page's right edge: its lines are 612 - 144 wide.
    EXPECT_EQ(468, TextEngine::ParagraphLineWidth(Doc(), 1));
    // The range reaches into "second", which still has the default right indent. Since 468 and 612
    // differ, the field is reported as not valid instead of taking one paragraph's value.
    EXPECT_FALSE(Text().GetParagraphDesc(KVRangeSpec(0, 8)).IsRightIndentValid());
    // An empty range still reads the paragraph it stands in. The untouched default is the full
    // page width, an inset of 0.
    EXPECT_EQ(kPageWidth, Text().GetParagraphDesc(KVRangeSpec(8, 8)).GetRightIndent());
}

// The format is set on one character, the "e" at 7..8, and must show over the whole of "second",
// 6..12, without reaching "first".
TEST_F(KVFolioTextParagraphsTest, ParagraphFieldsApplyToWholeParagraphs) {
    KVParagraphDesc desc = KVParagraphDesc::MakeIndents(-10, 36, 400);
    desc.SetSpaceBefore(12);
    desc.SetAlignment(KVParagraphSpec::kAlignCenter);
    desc.SetNewPage(true);
    Text().SetParagraphDesc(desc, KVRangeSpec(7, 8));
    const KVParagraphDesc read = Text().GetParagraphDesc(KVRangeSpec(6, 12));
    EXPECT_EQ(-10, read.GetFirstIndent());
    EXPECT_EQ(36, read.GetLeftIndent());
    EXPECT_EQ(400, read.GetRightIndent());
    EXPECT_EQ(12, read.GetSpaceBefore());
    EXPECT_EQ(KVParagraphSpec::kAlignCenter, read.GetAlignment());
    EXPECT_TRUE(read.GetNewPage());
    // The values alone prove little, since a getter can be called on a field that the range does
    // not agree on; the valid flags tell that the range has one value.
    EXPECT_TRUE(read.IsNewPageValid() && read.IsAlignmentValid() && read.IsSpaceBeforeValid());
    const KVParagraphDesc untouched = Text().GetParagraphDesc(KVRangeSpec(0, 2));
    EXPECT_FALSE(untouched.GetNewPage());
    EXPECT_EQ(0, untouched.GetLeftIndent());
    // "first" has a left indent of 0 and "second" one of 36, so a range over both has no common
    // value.
    EXPECT_FALSE(Text().GetParagraphDesc(KVRangeSpec(0, 8)).IsLeftIndentValid());
}

// "first", "second", "third": a format that comes back after another one still leaves the
// fields that differ unknown, and two paragraphs of one format apart from each other agree.
TEST_F(KVFolioTextParagraphsTest, AFormatThatComesBackKeepsTheDifferingFieldsUnknown) {
    Text().SetParagraphDesc(KVParagraphDesc::MakeAlignment(KVParagraphSpec::kAlignCenter), KVRangeSpec(7, 8));
    struct Case {
        int start, end;
        bool alignmentKnown;
    };
    // With left, centre, left as the three alignments, any range that touches "second" and a
    // neighbour is mixed. 0..18 is the telling case: its first and last paragraphs agree, and the
    // differing middle one must still count. 0..2 and 14..18 each stay inside one paragraph.
    for (const Case& c :
         {Case{0, 18, false}, Case{0, 8, false}, Case{7, 18, false}, Case{0, 2, true}, Case{14, 18, true}}) {
        EXPECT_EQ(c.alignmentKnown, Text().GetParagraphDesc(KVRangeSpec(c.start, c.end)).IsAlignmentValid())
            << c.start << ".." << c.end;
    }
    // Setting the middle paragraph back to left makes all three agree, so the same 0..18 range has
    // a known alignment again.
    Text().SetParagraphDesc(KVParagraphDesc::MakeAlignment(KVParagraphSpec::kAlignLeft), KVRangeSpec(7, 8));
    const KVParagraphDesc whole = Text().GetParagraphDesc(KVRangeSpec(0, 18));
    EXPECT_TRUE(whole.IsAlignmentValid());
    EXPECT_EQ(KVParagraphSpec::kAlignLeft, whole.GetAlignment());
}

TEST_F(KVFolioTextParagraphsTest, DefiningAStyleSheetWithoutIdsCreatesThem) {
    KVFontSpec font("Courier Korvel", 14, KVFontSpec::kBold, KVColor::Black, KVColor::White);
    // The empty ID asks for new styles. DefineStyleSheet writes the IDs it creates back into this
    // spec, so it can't be const and must be read only after the call.
    KVParagraphSpec paragraph(KVStyleSheetID(), 0, 108, 500, 1, 0, 0, false, KVParagraphSpec::kAlignLeft);
    Text().DefineStyleSheet(font, paragraph, KVFolioText::Redefinition::kKeep);
    const KVStyleSheetID id = paragraph.GetStyleSheetID();
    EXPECT_NE(0, id.GetStyleID());
    EXPECT_NE(0, id.GetParagraphStyleID());
    TextEngine::StyleRecord named;
    ASSERT_TRUE(TextEngine::GetNamedStyle(Doc(), static_cast<std::int16_t>(id.GetStyleID()), &named));
    // The engine keeps point sizes as fixed point with 16 fraction bits, so 14 points is 14 *
    // 65536 = 917504. The mask limits the comparison to the low 32 bits of the field.
    EXPECT_EQ(14 << 16, named.pointSize & 0xFFFFFFFF);
    EXPECT_NE(0, named.styleValues[0]);
    TextEngine::ParagraphRecord namedParagraph;
    ASSERT_TRUE(TextEngine::GetNamedParagraphStyle(Doc(), static_cast<std::int16_t>(id.GetParagraphStyleID()),
                                                   &namedParagraph));
    EXPECT_EQ(108, namedParagraph.leftIndent);
    // The spec gives the right indent from the page left, the engine record from the right edge:
    // 612 - 500 = 112.
    EXPECT_EQ(kPageWidth - 500, namedParagraph.rightIndent);
    // The spec asks for a space before of 1, which counts lines. The record holds it as a
    // distance, one line being the ascent plus the descent of the sheet's font.
    EXPECT_EQ(named.ascent + named.descent, namedParagraph.spaceBefore);

    // The same font with another paragraph format must get a paragraph style of its own, not the
    // one just defined.
    KVParagraphSpec second(KVStyleSheetID(), 0, 0, 400, 0, 0, 0, true, KVParagraphSpec::kAlignRight);
    Text().DefineStyleSheet(font, second, KVFolioText::Redefinition::kKeep);
    EXPECT_NE(id.GetParagraphStyleID(), second.GetStyleSheetID().GetParagraphStyleID());
}

TEST_F(KVFolioTextParagraphsTest, StyleSheetsAreSetFoundAndCleared) {
    KVFontSpec font("Courier Korvel", 12, 0, KVColor::Black, KVColor::White);
    KVParagraphSpec paragraph(KVStyleSheetID(), 0, 72, 540, 0, 0, 0, false, KVParagraphSpec::kAlignLeft);
    Text().DefineStyleSheet(font, paragraph, KVFolioText::Redefinition::kKeep);
    const KVStyleSheetID id = paragraph.GetStyleSheetID();
    EXPECT_TRUE(Text().GetStyleSheetID(KVRangeSpec(0, 2)).IsEmpty());

    // Covers "second" without its break, so the neighbours at 0..5 and 13..18 must stay without a
    // sheet.
    Text().SetStyleSheetID(id, KVRangeSpec(6, 12));
    const KVStyleSheetID set = Text().GetStyleSheetID(KVRangeSpec(7, 9));
    EXPECT_EQ(id.GetStyleID(), set.GetStyleID());
    EXPECT_EQ(id.GetParagraphStyleID(), set.GetParagraphStyleID());
    EXPECT_TRUE(set.IsConsistent());
    EXPECT_EQ(72, Text().GetParagraphDesc(KVRangeSpec(7, 9)).GetLeftIndent());
    // "first" has no sheet and "second" has one, which makes the ID over both inconsistent.
    EXPECT_FALSE(Text().GetStyleSheetID(KVRangeSpec(0, 9)).IsConsistent());
    EXPECT_TRUE(Text().GetStyleSheetID(KVRangeSpec(13, 15)).IsEmpty());

    Text().ClearStyleSheets(KVRangeSpec(6, 12));
    EXPECT_TRUE(Text().GetStyleSheetID(KVRangeSpec(7, 9)).IsEmpty());
    // Clearing takes away the link to the sheet and not the look it gave: the left indent of 72
    // stays on the paragraph.
    EXPECT_EQ(72, Text().GetParagraphDesc(KVRangeSpec(7, 9)).GetLeftIndent());
}

class KVFolioTextStyleSheetSearchTest : public KVFolioTextParagraphsTest {
protected:
    // "first\rsecond\rthird\rfourth" with "second" in sheet A and "fourth" in sheet B.
    void SetUp() override {
        KVFolioTextParagraphsTest::SetUp();
        // The text was 18 long, so the added break sits at 18 and "fourth" takes 19..25.
        InsertText(Doc(), "\rfourth", 18);
        mA = Define(36);
        mB = Define(72);
        Text().SetStyleSheetID(mA, KVRangeSpec(7, 8));
        Text().SetStyleSheetID(mB, KVRangeSpec(20, 21));
    }

    // Sheets made here share one font and differ only in the left indent. Two calls must therefore
    // be given different indents to get sheets that a search can tell apart.
    KVStyleSheetID Define(int leftIndent) {
        KVFontSpec font("Courier Korvel", 12, 0, KVColor::Black, KVColor::White);
        KVParagraphSpec paragraph(KVStyleSheetID(), 0, leftIndent, 540, 0, 0, 0, false,
                                  KVParagraphSpec::kAlignLeft);
        Text().DefineStyleSheet(font, paragraph, KVFolioText::Redefinition::kKeep);
        return paragraph.GetStyleSheetID();
    }

    KVStyleSheetID mA;
    KVStyleSheetID mB;
};

using Current = KVStyleSheetParagraphs::CurrentParagraph;

// One forward search from position. When sheetA is set the search is for mA with mB as the other
// sheet, otherwise the reverse. expected is the start of the found paragraph or -1, and
// passedOther tells whether a paragraph of the other sheet was met on the way.
struct FindCase {
    bool sheetA;
    Current current;
    int position;
    int expected;
    bool passedOther;
};

TEST_F(KVFolioTextStyleSheetSearchTest, FindsTheNextParagraphOfASheet) {
    // The offsets in the table hold only for this length, so a wrong fixture text stops the test
    // here.
    ASSERT_EQ(25, Text().GetTextLength());
    // Position 8 lies in "second", which has sheet A. kSkip answers with that paragraph's own
    // start, 6, while kInclude looks beyond it, meets "fourth" in sheet B and ends with -1. A
    // search for B from 0 passes "second" before it finds 19, but one from 20 starts in "fourth"
    // and passes nothing.
    const FindCase cases[] = {
        {true, Current::kSkip, 0, 6, false},    {true, Current::kSkip, 8, 6, false},
        {true, Current::kInclude, 8, -1, true}, {true, Current::kSkip, 14, -1, true},
        {false, Current::kSkip, 0, 19, true},   {false, Current::kSkip, 20, 19, false},
    };
    for (const FindCase& c : cases) {
        bool passed = false;
        const KVStyleSheetID& sheet = c.sheetA ? mA : mB;
        const KVStyleSheetID& other = c.sheetA ? mB : mA;
        EXPECT_EQ(c.expected, Text().GetStyleSheetParagraphs().FindParagraphByStyleSheet(
                                  sheet, c.current, other, &passed, KVPositionSpec(c.position)))
            << c.position;
        EXPECT_EQ(c.passedOther, passed) << c.position;
    }
}

TEST_F(KVFolioTextStyleSheetSearchTest, FindsThePreviousParagraphOfASheet) {
    // The backward search answers with the end of the found paragraph, not its start: 12 is where
    // the break after "second" stands.
    EXPECT_EQ(12, Text().GetStyleSheetParagraphs().FindPreviousParagraphByStyleSheet(mA, KVPositionSpec(20)));
    EXPECT_EQ(-1, Text().GetStyleSheetParagraphs().FindPreviousParagraphByStyleSheet(mA, KVPositionSpec(2)));
    // The paragraph that holds the position does not count. 20 is inside "fourth", the only one in
    // sheet B, so nothing is found.
    EXPECT_EQ(-1, Text().GetStyleSheetParagraphs().FindPreviousParagraphByStyleSheet(mB, KVPositionSpec(20)));
}

TEST_F(KVFolioTextStyleSheetSearchTest, FindsTheNextParagraphWithItsText) {
    KVString text;
    // The result is the offset just past the found paragraph and its break, from which a caller
    // can search on: "second" ends at 12, so 13. The text comes without the break. "fourth" has no
    // break after it and gives 25, the text length.
    EXPECT_EQ(13, Text().GetStyleSheetParagraphs().FindNextParagraphWithText(mA, text, KVPositionSpec(0)));
    EXPECT_EQ("second", text.ToStdString());
    EXPECT_EQ(25, Text().GetStyleSheetParagraphs().FindNextParagraphWithText(mB, text, KVPositionSpec(0)));
    EXPECT_EQ("fourth", text.ToStdString());
    EXPECT_EQ(-1, Text().GetStyleSheetParagraphs().FindNextParagraphWithText(mA, text, KVPositionSpec(14)));
}

TEST_F(KVFolioTextStyleSheetSearchTest, TheCurrentParagraphCountsWhenTheSheetGoesOn) {
    // "third" now follows "second" in the same sheet. From position 8 kInclude moves on to 13, the
    // start of "third", and kSkip still gives 6. Both calls pass null for the flag, which is
    // optional.
    Text().SetStyleSheetID(mA, KVRangeSpec(14, 15));
    EXPECT_EQ(13, Text().GetStyleSheetParagraphs().FindParagraphByStyleSheet(mA, Current::kInclude, mB,
                                                                             nullptr, KVPositionSpec(8)));
    EXPECT_EQ(6, Text().GetStyleSheetParagraphs().FindParagraphByStyleSheet(mA, Current::kSkip, mB, nullptr,
                                                                            KVPositionSpec(8)));
}

TEST_F(KVFolioTextStyleSheetSearchTest, SpaceBeforeIsCountedInLinesOfTheSheetsFont) {
    TextEngine::StyleRecord named;
    ASSERT_TRUE(TextEngine::GetNamedStyle(Doc(), static_cast<std::int16_t>(mA.GetStyleID()), &named));
    const int lineHeight = named.ascent + named.descent;
    // A line height of 0 would let the comparisons below hold without any space having been set.
    ASSERT_GT(lineHeight, 0);
    TextEngine::SetSelection(Doc(), 7, 8, 0, TextEngine::SelectionRedraw::kNo);
    // Lines are turned into a distance with the height of the sheet's font, and
    // GetSpaceBeforeLines divides by the same height, so 2 comes back as 2.
    Text().GetStyleSheetParagraphs().SetSpaceBeforeLines(2, KVPositionSpec(7));
    EXPECT_EQ(2 * lineHeight, Text().GetParagraphDesc(KVRangeSpec(7, 8)).GetSpaceBefore());
    EXPECT_EQ(2, Text().GetStyleSheetParagraphs().GetSpaceBeforeLines(KVRangeSpec(7, 8)));
    EXPECT_EQ(0, Text().GetStyleSheetParagraphs().GetSpaceBeforeLines(KVRangeSpec(0, 1)));

    // Without a style sheet the font at the range measures the lines.
    Text().SetParagraphDesc(KVParagraphDesc::MakeSpaceBefore(30 * lineHeight), KVRangeSpec(0, 1));
    // The font at this range need not have the sheet's line height, so no exact count is expected.
    // Thirty lines are enough to leave at least one in a font of another size.
    EXPECT_GT(Text().GetStyleSheetParagraphs().GetSpaceBeforeLines(KVRangeSpec(0, 1)), 0);
}

}  // namespace
