/*
 * Measures ranges of a real text and compares the results with page heights, both from the paper's
 * margins and from the laid-out pages. Most tests share a text of three paragraphs and express
 * their expectations through Height, so they do not depend on the font's exact line height. The
 * laid-out length is asked for only after the view rectangle is set and the layout has run to the
 * end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Print/KVPrintAreaImp.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using kvtest::LetterPrintArea;

using Range = KVGenericRange<int>;
using Rect = KVGenericRect<int>;

// Three paragraphs, the second long enough to wrap over several lines.
const std::string kThreeParagraphs =
    "INT. HOUSE - DAY\r"
    "Ana walks in, looks around the empty room for a long while, then sits down by the window and "
    "waits for the rain to stop, which it does not.\r"
    "FADE OUT.";

class KVPageMeasuresTest : public FolioTesting::FTTextFixture {
protected:
    // The base fixture comes first, then the print state is cleared, and only then is the text
    // made, so the text does not start from a print area used earlier.
    void SetUp() override {
        FTTextFixture::SetUp();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        mText = std::make_unique<KVMultiPageText>();
        mText->SetText(KVString(kThreeParagraphs), KVRangeSpec(0, 0));
    }
    void TearDown() override {
        // The text was made after the base fixture was set up, so it is released before that is
        // torn down.
        mText.reset();
        KVPrintAreaInfo::Invalidate();
        FTTextFixture::TearDown();
    }

    int Height(int start, int end) { return KVPageLengthUtils::GetRangeHeight(Range(start, end), *mText); }

    // Offsets of the paragraphs' first characters.
    const int kSecond = static_cast<int>(kThreeParagraphs.find('\r')) + 1;
    // The text does not end in a return, so the last one closes the second paragraph and the third
    // begins right after it.
    const int kThird = static_cast<int>(kThreeParagraphs.rfind('\r')) + 1;

    std::unique_ptr<KVMultiPageText> mText;
    KVPrintAreaInfo mPrintArea{std::make_shared<LetterPrintArea>()};
};

TEST_F(KVPageMeasuresTest, ARangeMeasuresTheWholeParagraphsItTouches) {
    // The offsets were computed on the source string; this confirms that they hold in the text
    // object too.
    ASSERT_EQ('F', mText->GetCharacter(kThird));
    const int first = Height(0, 0);
    const int second = Height(kSecond, kSecond);
    const int third = Height(kThird, kThird);
    EXPECT_GT(first, 0);
    EXPECT_GT(second, first);  // the long paragraph wraps
    // Part of a paragraph measures as much as the empty range at its start, since whole paragraphs
    // count. That is also why the heights below add up exactly.
    EXPECT_EQ(first, Height(3, 10));
    EXPECT_EQ(first + second, Height(0, kSecond + 5));
    EXPECT_EQ(first + second + third, Height(0, kThird));
}

TEST_F(KVPageMeasuresTest, ARangeEndingBeforeItStartsHasNoHeight) {
    EXPECT_EQ(0, Height(kThird, kSecond));
}

TEST_F(KVPageMeasuresTest, ARangeReachingPastTheTextEndsWithItsLastParagraph) {
    EXPECT_EQ(Height(0, kThird), Height(0, 100000));
}

TEST_F(KVPageMeasuresTest, EighthsAndPageCountAreMeasuredAgainstThePaperLessTheMargins) {
    const int height = Height(0, kThird);
    // Letter paper is 792 points high, less a margin of 72 at the top and at the bottom: 648.
    const int usable = 792 - 72 - 72;
    EXPECT_EQ(usable, KVPageLengthUtils::GetUsablePageHeight(*mText, mPrintArea));
    EXPECT_EQ(KVPageLengthUtils::GetPageEighthsText(height, usable),
              KVPageLengthUtils::GetRangeEighthsText(Range(0, kThird), *mText, mPrintArea));
    const KVPageLengthUtils::PageCount count =
        KVPageLengthUtils::GetPageCount(Range(0, kThird), *mText, mPrintArea);
    // The page count is the plain quotient, not rounded up to eighths as the text is.
    EXPECT_FLOAT_EQ(static_cast<float>(height) / usable, count.pages);
    EXPECT_FLOAT_EQ(static_cast<float>(usable), count.usablePageHeight);
}

TEST_F(KVPageMeasuresTest, OnOnePageTheLaidOutLengthIsTheHeightOverTheTextArea) {
    mText->SetViewRect(Rect(0, 0, 612, 792));
    const float textArea = 792 - 144;
    mText->LayoutUpTo(KVPositionSpec(mText->GetTextSize()));
    EXPECT_FLOAT_EQ(static_cast<float>(Height(0, kThird)) / textArea,
                    KVPageLengthUtils::GetLaidOutPageLength(Range(0, kThird), mText.get()));
}

TEST_F(KVPageMeasuresTest, AcrossPagesTheMarginsAndGapsAreLeftOut) {
    // Sixty one-line paragraphs fill the 54 lines of the first page and run on to the second.
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "LINE\r";
    lines += "END";
    // The range covers the whole old text, so the lines replace it rather than join it.
    mText->SetText(KVString(lines), KVRangeSpec(0, mText->GetTextSize()));
    mText->SetViewRect(Rect(0, 0, 612, 792));
    mText->LayoutUpTo(KVPositionSpec(mText->GetTextSize()));
    const int last = mText->GetTextSize() - 1;
    // Page indexes start at 0, so 1 is the second page. Without this the range might fit on one
    // page and the test would prove nothing about the gap.
    ASSERT_EQ(1, mText->GetPageIndexAt(KVRangeSpec(last), KVFolioText::PageLayout::kAsLaidOut));
    // Height adds up paragraphs alone. If the margins between the pages were counted, the laid-out
    // length would come out larger.
    EXPECT_FLOAT_EQ(static_cast<float>(Height(0, last)) / 648,
                    KVPageLengthUtils::GetLaidOutPageLength(Range(0, last), mText.get()));
}

TEST_F(KVPageMeasuresTest, ATextThatIsNotPagedHasNoLaidOutLength) {
    KVFolioText plain;
    plain.SetText(KVString(kThreeParagraphs), KVRangeSpec(0, 0));
    // Both a text without pages and a null pointer give 0 rather than fail.
    EXPECT_EQ(0.0f, KVPageLengthUtils::GetLaidOutPageLength(Range(0, 20), &plain));
    EXPECT_EQ(0.0f, KVPageLengthUtils::GetLaidOutPageLength(Range(0, 20), nullptr));
}

}  // namespace
