#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "Common/Text/KVStyleSheetID.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVDrawPrepMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "engine/select/TESelection.h"
#include "tests/FolioText/support/FTEditingFixture.h"
#include "tests/FolioText/support/FTFormatSnapshot.h"

namespace {

using FolioTesting::TextOf;
using Range = KVGenericRange<int>;
using LineBreaks = KVFolioText::LineBreaks;

// One paragraph of three lines, then a second paragraph: {0, 9} and {9, 11}.
constexpr const char* kSoftLines = "ab\ncd\nef\rgh";
// The undo group a formatting command opens around the edit.
constexpr int kCommandAction = 20;

class KVFolioTextStyleSheetApplyTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        MakeText(kSoftLines);
    }
    void TearDown() override {
        mUndo.ClearAll();
        mText.reset();
        FTTextFixture::TearDown();
    }
    void MakeText(const std::string& text) {
        mUndo.ClearAll();
        mText = std::make_unique<KVFolioText>(&mUndo);
        FolioTesting::InsertText(mText->GetEngineRef(), text, 0);
    }
    void Select(int start, int end) {
        TextEngine::SetSelection(mText->GetEngineRef(), start, end, 0, TextEngine::SelectionRedraw::kNo);
    }
    KVStyleSheetID Define() {
        const KVFontSpec font("Courier Korvel", 14, KVFontSpec::kBold, KVColor::Black, KVColor::White);
        KVParagraphSpec paragraph(KVStyleSheetID(), 0, 36, 400, 0, 0, 0, false, KVParagraphSpec::kAlignLeft);
        mText->DefineStyleSheet(font, paragraph, KVFolioText::Redefinition::kKeep);
        return paragraph.GetStyleSheetID();
    }
    int ParagraphStyleAt(int offset) {
        return mText->GetStyleSheetID(KVRangeSpec(offset, offset + 1)).GetParagraphStyleID();
    }

    KVUndoMgr mUndo;
    std::unique_ptr<KVFolioText> mText;
};

struct NormalizeCase {
    Range selection;
    int position;
    std::string text;
};

class KVFolioTextNormalizeTest : public KVFolioTextStyleSheetApplyTest,
                                 public ::testing::WithParamInterface<NormalizeCase> {};

TEST_P(KVFolioTextNormalizeTest, TurnsTheLineFeedsAroundThePositionIntoBreaksAndKeepsTheSelection) {
    Select(GetParam().selection.start, GetParam().selection.end);
    mText->GetStyleSheetParagraphs().NormalizeParagraphBreaks(GetParam().position);
    EXPECT_EQ(GetParam().text, TextOf(*mText));
    EXPECT_EQ(GetParam().selection, mText->GetSelection());
}

INSTANTIATE_TEST_SUITE_P(
    Positions, KVFolioTextNormalizeTest,
    ::testing::Values(NormalizeCase{{11, 11}, 4, "ab\rcd\ref\rgh"},   // inside the middle line
                      NormalizeCase{{11, 11}, 0, "ab\rcd\nef\rgh"},   // at the paragraph start
                      NormalizeCase{{11, 11}, 8, "ab\ncd\ref\rgh"},   // at the paragraph end
                      NormalizeCase{{11, 11}, 3, "ab\rcd\ref\rgh"},   // just after a line feed
                      NormalizeCase{{3, 5}, -1, "ab\rcd\ref\rgh"},    // the selection's end, moved back
                      NormalizeCase{{3, 5}, 3, "ab\rcd\ref\rgh"},     // the selection start stands for it
                      NormalizeCase{{0, 0}, 10, "ab\ncd\nef\rgh"},    // a paragraph without line feeds
                      NormalizeCase{{0, 0}, 99, "ab\ncd\nef\rgh"}));  // past the text: clamped

TEST_F(KVFolioTextStyleSheetApplyTest, NormalizingIsUndoneAndRedone) {
    const FolioTesting::FTFormatSnapshot before = FolioTesting::TakeFormatSnapshot(*mText);
    {
        const KVUndoScope group(mText->GetUndoable(), kCommandAction);
        mText->GetStyleSheetParagraphs().NormalizeParagraphBreaks(4);
    }
    FolioTesting::ExpectUndoAndRedo(mUndo, *mText, before);
}

TEST_F(KVFolioTextStyleSheetApplyTest, TheParagraphWithItsBreakTakesTheStyleSheetAfterNormalizing) {
    const KVStyleSheetID sheet = Define();
    Select(11, 11);
    mText->ApplyStyleSheetToParagraph(sheet, KVRangeSpec(4, 4), LineBreaks::kNormalize);
    EXPECT_EQ("ab\rcd\nef\rgh", TextOf(*mText));
    for (const int offset : {0, 3, 8})
        EXPECT_EQ(sheet.GetParagraphStyleID(), ParagraphStyleAt(offset)) << offset;
    EXPECT_EQ(sheet.GetStyleID(), mText->GetStyleSheetID(KVRangeSpec(8, 9)).GetStyleID());
    EXPECT_EQ(0, ParagraphStyleAt(9));
    EXPECT_EQ(0, mText->GetStyleSheetID(KVRangeSpec(9, 10)).GetStyleID());
}

TEST_F(KVFolioTextStyleSheetApplyTest, KeepingBreaksLeavesTheText) {
    const KVStyleSheetID sheet = Define();
    mText->ApplyStyleSheetToParagraph(sheet, KVRangeSpec(10, 11), LineBreaks::kKeep);
    EXPECT_EQ(kSoftLines, TextOf(*mText));
    EXPECT_EQ(0, ParagraphStyleAt(8));
    EXPECT_EQ(sheet.GetParagraphStyleID(), ParagraphStyleAt(9));
}

TEST_F(KVFolioTextStyleSheetApplyTest, ApplyingIsUndoneAndRedone) {
    const KVStyleSheetID sheet = Define();
    Select(11, 11);
    const FolioTesting::FTFormatSnapshot before = FolioTesting::TakeFormatSnapshot(*mText);
    {
        const KVUndoScope group(mText->GetUndoable(), kCommandAction);
        mText->ApplyStyleSheetToParagraph(sheet, KVRangeSpec(1, 4), LineBreaks::kNormalize);
    }
    FolioTesting::ExpectUndoAndRedo(mUndo, *mText, before);
}

TEST_F(KVFolioTextStyleSheetApplyTest, FontChangedIsPostedOnceWithoutASender) {
    const KVStyleSheetID sheet = Define();
    FolioTesting::FTNotificationCounter withoutSender(KVFolioText::kFontChanged, nullptr);
    FolioTesting::FTNotificationCounter fromText(KVFolioText::kFontChanged, mText->GetSubjectSender());
    mText->ApplyStyleSheetToParagraph(sheet, KVRangeSpec(0, 0), LineBreaks::kKeep);
    EXPECT_EQ(1, withoutSender.count);
    EXPECT_EQ(0, fromText.count);
}

TEST_F(KVFolioTextStyleSheetApplyTest, AnEmptyParagraphTakesTheNewStyleSheetInPlaceOfItsOld) {
    MakeText("abc\r\rdef");
    const KVStyleSheetID old = Define();
    const KVStyleSheetID sheet = Define();
    mText->SetStyleSheetID(old, KVRangeSpec(4, 5));
    mText->ApplyStyleSheetToParagraph(sheet, KVRangeSpec(4, 4), LineBreaks::kNormalize);
    EXPECT_EQ("abc\r\rdef", TextOf(*mText));
    EXPECT_EQ(sheet.GetParagraphStyleID(), ParagraphStyleAt(4));
    EXPECT_EQ(sheet.GetStyleID(), mText->GetStyleSheetID(KVRangeSpec(4, 5)).GetStyleID());
    EXPECT_EQ(0, ParagraphStyleAt(0));
    EXPECT_EQ(0, ParagraphStyleAt(5));
}

}  // namespace

namespace {

class RecordingPane : public KVDrawPrepMgr {
public:
    void PrepareToDraw() override { ++prepared; }
    void DoneDrawing() override { ++done; }
    void NotifyChange(int start, int end) override { changes.push_back({start, end}); }
    int prepared = 0;
    int done = 0;
    std::vector<Range> changes;
};

TEST_F(KVFolioTextStyleSheetApplyTest, ThePaneIsToldOfTheChangesAndBracketsThemWhileTheTextDraws) {
    const KVStyleSheetID sheet = Define();
    RecordingPane pane;
    mText->SetPane(&pane);
    Select(11, 11);
    mText->ApplyStyleSheetToParagraph(sheet, KVRangeSpec(4, 4), LineBreaks::kNormalize);
    EXPECT_EQ(std::vector<Range>{Range(0, 0)}, pane.changes);
    EXPECT_GT(pane.prepared, 0);
    EXPECT_EQ(pane.prepared, pane.done);

    RecordingPane quiet;
    mText->SetPane(&quiet);
    mText->SuspendDrawing();
    mText->GetStyleSheetParagraphs().NormalizeParagraphBreaks(4);
    mText->SetStyleSheetID(sheet, KVRangeSpec(0, 3));
    mText->ResumeDrawing(KVFolioText::Redraw::kNo);
    EXPECT_TRUE(quiet.changes.empty());
    EXPECT_EQ(0, quiet.prepared);
    mText->SetPane(static_cast<KVDrawPrepMgr*>(nullptr));
}

}  // namespace

namespace {

TEST_F(KVFolioTextStyleSheetApplyTest, AnEmptyTextTakesTheStyleSheetAtItsCaret) {
    MakeText("");
    const KVStyleSheetID sheet = Define();
    mText->GetStyleSheetParagraphs().NormalizeParagraphBreaks(-1);
    mText->ApplyStyleSheetToParagraph(sheet, KVRangeSpec(0, 0), LineBreaks::kNormalize);
    EXPECT_EQ("", TextOf(*mText));
    EXPECT_EQ(Range(0, 0), mText->GetSelection());
    EXPECT_EQ(std::vector<KVStyleRunInfo>{}, mText->GetTabs(KVRangeSpec(0, 0)));
    EXPECT_DOUBLE_EQ(24.0 / 72.0, mText->GetDefaultTabSpacing(KVRangeSpec(0, 0)));
}

}  // namespace

namespace {

// Paragraphs {0, 9} (two line feeds inside), {9, 12} and {12, 14}.
constexpr const char* kThreeParagraphs = "ab\ncd\nef\rgh\rij";

struct CoverCase {
    Range range;
    std::vector<int> styled;    // paragraph starts that take the style sheet
    std::vector<int> unstyled;  // paragraph starts that keep none
};

TEST_F(KVFolioTextStyleSheetApplyTest, TheInterfaceGivesEveryParagraphTheRangeTouchesTheStyleSheet) {
    const CoverCase cases[] = {
        {{1, 10}, {0, 9}, {12}},   // across a break
        {{10, 10}, {9}, {0, 12}},  // a caret
        {{0, 9}, {0}, {9, 12}},    // ending where the next paragraph starts
        {{13, 14}, {12}, {0, 9}},  // the last paragraph, without a break
        {{0, 14}, {0, 9, 12}, {}},
    };
    for (const CoverCase& c : cases) {
        MakeText(kThreeParagraphs);
        const KVStyleSheetID sheet = Define();
        static_cast<KVTextInterface&>(*mText).ApplyStyleSheet(sheet, KVRangeSpec(c.range));
        EXPECT_EQ(kThreeParagraphs, TextOf(*mText)) << c.range.start;
        for (const int start : c.styled)
            EXPECT_EQ(sheet.GetParagraphStyleID(), ParagraphStyleAt(start)) << c.range.start << " " << start;
        for (const int start : c.unstyled)
            EXPECT_EQ(0, ParagraphStyleAt(start)) << c.range.start << " " << start;
    }
}

// Applying through the interface used to record no undo at all outside a command's group.
TEST_F(KVFolioTextStyleSheetApplyTest, TheInterfacesApplyingIsOneUndoStep) {
    MakeText(kThreeParagraphs);
    const KVStyleSheetID sheet = Define();
    const FolioTesting::FTFormatSnapshot before = FolioTesting::TakeFormatSnapshot(*mText);
    static_cast<KVTextInterface&>(*mText).ApplyStyleSheet(sheet, KVRangeSpec(1, 13));
    ASSERT_TRUE(mUndo.CanUndo());
    FolioTesting::ExpectUndoAndRedo(mUndo, *mText, before);
}

}  // namespace
