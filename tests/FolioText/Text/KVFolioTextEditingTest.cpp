/*
 * Tests deleting, typing and replacing on the three paragraphs "abc", "def" and "ghi", which start
 * at offsets 0, 4 and 8 and are divided by breaks at 3 and 7. Most of the tests take a snapshot
 * first, make one edit and hand the snapshot to ExpectOneUndoableStep. Notification counters check
 * that an edit is announced once, or not at all if nothing changed. Tables of cases cover the rule
 * about paragraph breaks and the movement of the selection.
 */
#include <gtest/gtest.h>

#include <utility>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTEditingFixture.h"

using FolioTesting::kThreeParagraphs;
using FolioTesting::TextOf;
using NotificationCounter = FolioTesting::FTNotificationCounter;

namespace {

using Range = KVGenericRange<int>;
using KVFolioTextEditingTest = FolioTesting::FTEditingFixture;

// Both ranges are half open; the second is what remains of the first once the break rule has been
// applied.
struct DeleteRangeCase {
    Range given;
    Range deleted;
};

class KVFolioTextDeleteRangeTest : public KVFolioTextEditingTest,
                                   public ::testing::WithParamInterface<DeleteRangeCase> {};

// A range that starts inside a paragraph and ends right behind its break loses the break: 1 to 4
// becomes 1 to 3, so the next paragraph is not pulled up. From the paragraph's start the break
// goes along with the text. A range that ends inside a later paragraph stays whole, and the two
// are joined.
TEST_P(KVFolioTextDeleteRangeTest, KeepsTheBreakOnlyWhenStartingInsideItsParagraph) {
    EXPECT_EQ(GetParam().deleted, mText->GetRangeToDelete(GetParam().given));
}

INSTANTIATE_TEST_SUITE_P(Ranges, KVFolioTextDeleteRangeTest,
                         ::testing::Values(DeleteRangeCase{{1, 4}, {1, 3}},      // inside, through the break
                                           DeleteRangeCase{{5, 8}, {5, 7}},      // the same, second paragraph
                                           DeleteRangeCase{{0, 4}, {0, 4}},      // from the paragraph start
                                           DeleteRangeCase{{3, 4}, {3, 4}},      // the break alone
                                           DeleteRangeCase{{1, 6}, {1, 6}},      // ends inside a paragraph
                                           DeleteRangeCase{{9, 11}, {9, 11}}));  // ends at the text end

TEST_F(KVFolioTextEditingTest, DeleteTextKeepsTheBreakAndIsOneUndoableStep) {
    const Snapshot before = Take();
    NotificationCounter changed(KVFolioText::kTextChanged, mText->GetSubjectSender());
    // The break at 7 is spared, so just "ef" goes and "ghi" remains a paragraph of its own.
    mText->DeleteText(KVRangeSpec(5, 8));
    EXPECT_EQ("abc\rd\rghi", TextOf(*mText));
    EXPECT_EQ(1, changed.count);
    ExpectOneUndoableStep(before);
}

TEST_F(KVFolioTextEditingTest, DeleteTextOfAnEmptyRangeDoesNothing) {
    NotificationCounter changed(KVFolioText::kTextChanged, mText->GetSubjectSender());
    mText->DeleteText(KVRangeSpec(5, 5));
    EXPECT_EQ(kThreeParagraphs, TextOf(*mText));
    EXPECT_EQ(0, changed.count);
    // An empty deletion must not leave an undo step behind that would do nothing when used.
    EXPECT_EQ(0u, mUndo.GetUndoCount());
}

TEST_F(KVFolioTextEditingTest, TypeTextReplacesTheSelectionAsOneUndoableStep) {
    Select(4, 7);
    const Snapshot before = Take();
    NotificationCounter changed(KVFolioText::kTextChanged, mText->GetSubjectSender());
    mText->TypeText(KVString("xy"));
    EXPECT_EQ("abc\rxy\rghi", TextOf(*mText));
    // The selection collapses to a caret behind the typed text, at 4 plus two letters.
    EXPECT_EQ(Range(6, 6), mText->GetSelection());
    EXPECT_EQ(1, changed.count);
    // Compares just the last six characters of the title, so whatever precedes the word is left
    // open.
    EXPECT_EQ("Typing", mUndo.GetUndoTitle().substr(mUndo.GetUndoTitle().size() - 6));
    ExpectOneUndoableStep(before);
}

TEST_F(KVFolioTextEditingTest, TypeTextAtACaretIsOneUndoableStep) {
    Select(2, 2);
    const Snapshot before = Take();
    mText->TypeText(KVString("zz"));
    EXPECT_EQ("abzzc\rdef\rghi", TextOf(*mText));
    ExpectOneUndoableStep(before);
}

TEST_F(KVFolioTextEditingTest, TypingWhileDrawingIsSuspendedStillAnnouncesTheChange) {
    Select(2, 2);
    NotificationCounter changed(KVFolioText::kTextChanged, mText->GetSubjectSender());
    mText->SuspendDrawing();
    mText->TypeText(KVString("zz"));
    // Resuming without a redraw must not swallow the announcement, which is counted after this
    // call.
    mText->ResumeDrawing(KVFolioText::Redraw::kNo);
    EXPECT_EQ("abzzc\rdef\rghi", TextOf(*mText));
    EXPECT_EQ(1, changed.count);
}

// The cases fill these fields by position: the range to replace, the selection before, the new
// text, the selection afterwards and the resulting text.
struct SetTextCase {
    Range replaced;
    Range selection;
    const char* text;
    Range selectionAfter;
    const char* result;
};

class KVFolioTextSetTextTest : public KVFolioTextEditingTest,
                               public ::testing::WithParamInterface<SetTextCase> {};

// A selection behind the replaced range moves by the difference in length: two letters put in at 0
// shift 9 to 10 up to 11 to 12, and one letter in place of two moves 9 back to 8. A selection in
// front of the range stays. The break rule for deletions applies here too, so replacing 5 to 8
// leaves the break at 7 in place.
TEST_P(KVFolioTextSetTextTest, ReplacesTheRangeAndMovesALaterSelection) {
    const SetTextCase& c = GetParam();
    Select(c.selection.start, c.selection.end);
    const Snapshot before = Take();
    mText->SetText(KVString(c.text), KVRangeSpec(c.replaced));
    EXPECT_EQ(c.result, TextOf(*mText));
    EXPECT_EQ(c.selectionAfter, mText->GetSelection());
    ExpectOneUndoableStep(before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KVFolioTextSetTextTest,
    ::testing::Values(SetTextCase{{0, 0}, {9, 10}, "12", {11, 12}, "12abc\rdef\rghi"},  // before: shifted
                      SetTextCase{{9, 9}, {1, 2}, "12", {1, 2}, "abc\rdef\rg12hi"},     // after: kept
                      SetTextCase{{0, 2}, {9, 9}, "Q", {8, 8}, "Qc\rdef\rghi"},         // replaced before
                      SetTextCase{{4, 7}, {0, 0}, "", {0, 0}, "abc\r\rghi"},            // empty: deletion
                      SetTextCase{{5, 8}, {1, 1}, "XY", {1, 1}, "abc\rdXY\rghi"}));     // keeps the break

}  // namespace

namespace {

TEST_F(KVFolioTextEditingTest, OffsetInParagraphCountsFromItsStart) {
    // A break counts as part of the paragraph it ends, so offset 3 gives 3 while 4 starts again at
    // 0. The end of the text, 11, counts from 8. The first pair is spelled out to give the braces
    // after it their type.
    for (const auto& [offset, inParagraph] : {std::pair{0, 0}, {3, 3}, {4, 0}, {6, 2}, {11, 3}})
        EXPECT_EQ(inParagraph, mText->GetOffsetInParagraph(KVPositionSpec(offset))) << offset;
}

}  // namespace
