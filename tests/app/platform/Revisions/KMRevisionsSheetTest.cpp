// The revisions dialog's controls over its working copy: the sets listed, the active set with next
// and previous, the revisions-shown choice and its two boxes, the style boxes as mask bits, the
// page colours, the mark location in inches, OK and Cancel.
#include "app/platform/Revisions/KMRevisionsSheet.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/UI/KVDialogUtils.h"
#include "dialogs/Revisions/KVRevisionsDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

using Check = KMRevisionsSheet::StyleCheck;

// Keeps the modified flag the document is given.
class FlaggedPlatformDocument : public KVNullPlatformDocument {
public:
    void SetModified(bool modified) override { mModified = modified; }
    bool IsModified() override { return mModified; }

private:
    bool mModified = false;
};

// Works on two sides of the same data: the revision manager inside mDocument, which is the
// script's, and the sheet's working copy, read through GetDialog().GetRevisions(). Tests act on
// the sheet's controls, then compare the two sides to tell what OK or Cancel did.
class KMRevisionsSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers an alert with 0 at once, so that no test waits for a person. The presenter it
        // replaces is kept for TearDown.
        mPrevious = KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
        // The sets and the active index must be in the manager before the sheet is made, because
        // the sheet opens on what it finds there. List rows follow this order from 0, so row 1 is
        // Blue and row 2 is Pink.
        Revisions().SetRevisions({{"White", KVColor::Black, 1},
                                  {"Blue", KVColor::Blue, 2},
                                  {"Pink", KVColor::Red, 3},
                                  {"Yellow", KVColor::Green, 4}});
        Revisions().SetActiveIndex(0);
        mSheet = std::make_unique<KMRevisionsSheet>(mDocument);
    }
    void TearDown() override {
        // The sheet goes first, while the test's presenter is still in place; the presenter is
        // process-wide and must be given back for later tests.
        mSheet.reset();
        KVDialogUtils::SetPresenter(mPrevious);
    }

    KVRevisionMgr& Revisions() { return mDocument.GetText()->GetTextData().GetRevisionMgr(); }
    void Select(int row) { mSheet->GetSetList()->setCurrentRow(row); }

    apptest::DocumentEnvironment mEnvironment;
    // Declared before mDocument, which holds its address: members are destroyed in reverse order,
    // so the platform document outlives the script document.
    FlaggedPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
    KVDialogUtils::Presenter mPrevious;
    std::unique_ptr<KMRevisionsSheet> mSheet;
};

TEST(KMRevisionsSheetUnitsTest, InchesBecomePointsWithTheFractionCutOff) {
    // A point is 1/72 inch. 7.001 in is 504.072 points and gives 504; 6.999 in is 503.928 and
    // gives 503, where rounding would give 504. One seventy-second must still give 1, though a
    // product a hair under 1 would be cut to 0.
    const struct {
        double inches;
        int points;
    } cases[] = {{7.001, 504}, {7.75, 558}, {7.5, 540}, {0.0, 0}, {1.0 / 72.0, 1}, {6.999, 503}};
    for (const auto& c : cases) EXPECT_EQ(c.points, KMRevisionsSheet::PointsFromInches(c.inches)) << c.inches;
    EXPECT_DOUBLE_EQ(7.75, KMRevisionsSheet::InchesFromPoints(558));
}

TEST(KMRevisionsSheetUnitsTest, TheStyleBoxesAreTheStyleMasksBits) {
    // Bold is 0x1, underline 0x4, word 0x100, dotted 0x200 and strike 0x800. Underline with dotted
    // is therefore 0x204, and all five together are 0xB05.
    const struct {
        bool checked[KMRevisionsSheet::kStyleCheckCount];  // bold, underline, word, dotted, strike
        int mask;
    } cases[] = {
        {{false, false, false, false, false}, 0x0},  {{true, false, false, false, false}, 0x1},
        {{false, true, false, false, false}, 0x4},   {{false, false, true, true, false}, 0x300},
        {{false, true, true, true, false}, 0x304},   {{false, true, false, true, false}, 0x204},
        {{false, false, false, false, true}, 0x800}, {{true, true, true, true, true}, 0xB05},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.mask, KMRevisionsSheet::StyleMaskFromChecks(c.checked));
        // Checks the way back from mask to boxes. The cast needs the StyleCheck values to run from
        // 0 in the order of the checked array.
        for (int check = 0; check < KMRevisionsSheet::kStyleCheckCount; ++check)
            EXPECT_EQ(c.checked[check], KMRevisionsSheet::IsStyleChecked(c.mask, static_cast<Check>(check)))
                << std::hex << c.mask << " box " << check;
    }
}

TEST_F(KMRevisionsSheetTest, ItListsTheSetsAndMovesTheActiveSetWithinThem) {
    ASSERT_EQ(4, mSheet->GetSetList()->count());
    EXPECT_EQ("Pink", mSheet->GetSetList()->item(2)->text().toStdString());
    EXPECT_EQ("White", mSheet->GetActiveSetField()->text().toStdString());
    EXPECT_FALSE(mSheet->GetPreviousButton()->isEnabled());
    EXPECT_TRUE(mSheet->GetNextButton()->isEnabled());
    // Three clicks take the active set from index 0 to 3, the last of four, where Next has to go
    // grey.
    for (int i = 0; i < 3; ++i) mSheet->GetNextButton()->click();
    EXPECT_EQ("Yellow", mSheet->GetActiveSetField()->text().toStdString());
    EXPECT_FALSE(mSheet->GetNextButton()->isEnabled());
    EXPECT_TRUE(mSheet->GetPreviousButton()->isEnabled());
    // Nothing reaches the script before OK.
    EXPECT_EQ(0, Revisions().GetActiveIndex());
}

TEST_F(KMRevisionsSheetTest, TheLastRevisionChoiceTurnsTheShowAllBoxesOffAndOKStoresIt) {
    // Starts from the All choice, so that the boxes are seen to change when the Last choice clears
    // and disables them.
    mSheet->GetShownChoice()->button(KMRevisionsSheet::kShownAll)->click();
    EXPECT_TRUE(mSheet->GetAllTextCheck()->isChecked());
    EXPECT_TRUE(mSheet->GetAllMarksCheck()->isEnabled());
    mSheet->GetShownChoice()->button(KMRevisionsSheet::kShownLast)->click();
    EXPECT_FALSE(mSheet->GetAllTextCheck()->isChecked());
    EXPECT_FALSE(mSheet->GetAllMarksCheck()->isChecked());
    EXPECT_FALSE(mSheet->GetAllTextCheck()->isEnabled());
    EXPECT_FALSE(mSheet->GetAllMarksCheck()->isEnabled());
    // Set behind the open sheet's back: the manager now says true while the sheet's boxes are off.
    // The false values read after OK must then have been written by OK and can't be left over from
    // before.
    Revisions().SetShowAllSets(true);
    Revisions().SetShowAllMarks(true);
    mSheet->GetOKButton()->click();
    EXPECT_EQ(KVRevisionMgr::kShowLast, Revisions().GetRevisionsShown());
    EXPECT_FALSE(Revisions().GetShowAllSets());
    EXPECT_FALSE(Revisions().GetShowAllMarks());
    EXPECT_TRUE(mDocument.IsModified());
}

TEST_F(KMRevisionsSheetTest, TheEditorWritesTheSelectedSetAtOnceAndCancelDropsIt) {
    Select(1);
    EXPECT_EQ("Blue", mSheet->GetNameField()->text().toStdString());
    EXPECT_EQ("*", mSheet->GetMarkField()->text().toStdString());
    // Button 1 is the choice for a set that isn't a full revision; clicking button 0 further down
    // makes GetFullRevision true.
    EXPECT_EQ(1, mSheet->GetPageStyleChoice()->checkedId());
    EXPECT_EQ("None", mSheet->GetPageColorPopUp()->currentText().toStdString());
    // Each click adds its bit to the working copy straight away: dotted 0x200 and word 0x100 make
    // 0x300, then underline 0x4 makes 0x304.
    mSheet->GetStyleCheck(Check::kDotted)->click();
    mSheet->GetStyleCheck(Check::kWord)->click();
    EXPECT_EQ(0x300, mSheet->GetDialog().GetRevisions()[1].GetStyle());
    mSheet->GetStyleCheck(Check::kUnderline)->click();
    EXPECT_EQ(0x304, mSheet->GetDialog().GetRevisions()[1].GetStyle());
    mSheet->GetPageColorPopUp()->setCurrentIndex(5);
    EXPECT_EQ("Goldenrod", mSheet->GetPageColorPopUp()->currentText().toStdString());
    EXPECT_EQ(KVRevisionsDialog::GetPageColorForIndex(5),
              mSheet->GetDialog().GetRevisions()[1].GetPageColor());
    // Backspace removes the "*" the field opened with, so the mark ends as "#" alone and not as
    // "*#".
    QTest::keyClick(mSheet->GetMarkField(), Qt::Key_Backspace);
    QTest::keyClicks(mSheet->GetMarkField(), "#");
    EXPECT_EQ("#", mSheet->GetDialog().GetRevisions()[1].GetMark());
    mSheet->GetPageStyleChoice()->button(0)->click();
    EXPECT_TRUE(mSheet->GetDialog().GetRevisions()[1].GetFullRevision());
    mSheet->ChooseRevisionColor(KVColor::Green);
    EXPECT_EQ(KVColor::Green, mSheet->GetDialog().GetRevisions()[1].GetColor());
    // The other sets keep what they had; the script keeps everything.
    EXPECT_EQ(0, mSheet->GetDialog().GetRevisions()[2].GetStyle());
    // Closes the sheet without OK. Set 1 in the manager must still have its "*" and style 0,
    // although the working copy held "#" and 0x304.
    mSheet->reject();
    EXPECT_EQ("*", Revisions().GetRevisions()[1].GetMark());
    EXPECT_EQ(0, Revisions().GetRevisions()[1].GetStyle());
    EXPECT_FALSE(mDocument.IsModified());
}

TEST_F(KMRevisionsSheetTest, NewAndDeleteEditTheListAndOKWritesItWithTheMarkLocation) {
    // New appends a set and selects it, so the name typed next goes to row 4.
    mSheet->GetNewButton()->click();
    ASSERT_EQ(5, mSheet->GetSetList()->count());
    EXPECT_EQ(4, mSheet->GetSetList()->currentRow());
    EXPECT_EQ("New Revision", mSheet->GetNameField()->text().toStdString());
    QTest::keyClicks(mSheet->GetNameField(), " 2");
    EXPECT_EQ("New Revision 2", mSheet->GetSetList()->item(4)->text().toStdString());
    // Deletes Pink. Yellow moves up to index 2 and the new set to index 3, which is where the
    // checks after OK look for them.
    Select(2);
    mSheet->GetDeleteButton()->click();
    ASSERT_EQ(4, mSheet->GetSetList()->count());
    // The box shows three decimals, but the script keeps whole points: 7.001 in is stored as 504.
    mSheet->GetMarkLocationBox()->setValue(7.001);
    EXPECT_EQ("7.001 in", mSheet->GetMarkLocationBox()->text().toStdString());
    mSheet->GetRevisionModeCheck()->click();
    mSheet->GetOKButton()->click();
    ASSERT_EQ(4u, Revisions().GetRevisions().size());
    EXPECT_EQ("New Revision 2", Revisions().GetRevisions()[3].GetName());
    // The ID belongs to the set and not to its position: it is 5, following the 4 sets at the
    // start, even though the deletion left the new set at index 3.
    EXPECT_EQ(5, Revisions().GetRevisions()[3].GetID());
    EXPECT_EQ("Yellow", Revisions().GetRevisions()[2].GetName());
    EXPECT_EQ(504, Revisions().GetMarkLocation());
    EXPECT_TRUE(Revisions().GetRevisionMode());
}

TEST_F(KMRevisionsSheetTest, TheMarkLocationOpensInInches) {
    Revisions().SetMarkLocation(558);
    // Needs a sheet of its own, since the fixture's was made before the location was set. 558
    // points divided by 72 is 7.75, shown with three decimals.
    const KMRevisionsSheet sheet(mDocument);
    EXPECT_EQ("7.750 in", sheet.GetMarkLocationBox()->text().toStdString());
}

}  // namespace
