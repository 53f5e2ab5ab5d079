// The highlight-characters dialog's table: a row per speaking character with its pill and box,
// the colour asked for on a click in the colour column, display all, OK writing only changes.
#include "app/platform/Characters/KMHighlightCharactersDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include <memory>
#include <vector>

#include "Common/Document/KVNullPlatformDocument.h"
#include "script/Characters/KVHighlightCharactersDlg.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

namespace Types = KVElementTypes;
using Dialog = KMHighlightCharactersDlg;

// Remembers the modified flag, so a test can clear it after the setup and then see whether OK sets
// it again.
class FlaggedPlatformDocument : public KVNullPlatformDocument {
public:
    void SetModified(bool modified) override { mModified = modified; }
    bool IsModified() override { return mModified; }

private:
    bool mModified = false;
};

// Opens the dialog on a script with two speakers and replaces the colour question with a scripted
// answer, so no colour window has to be operated.
class KMHighlightCharactersDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptTesting::FillParagraphs(*mDocument.GetScript(), {{"INT. HOUSE", Types::kSceneHeading},
                                                               {"BOB", Types::kCharacter},
                                                               {"Hi.", Types::kDialogue},
                                                               {"ANN", Types::kCharacter},
                                                               {"Yo.", Types::kDialogue}});
        mDocument.GetScript()->ScriptChanged();
        // Clears whatever filling the script may have set, so that a modified document later on is
        // the work of the dialog.
        mPlatform.SetModified(false);
        // The chooser belongs to the class, not to one dialog, so the further dialogs a test makes
        // use it too. It captures the fixture, which is why TearDown must put the previous one
        // back.
        mPrevious = Dialog::SetColorChooser([this](const QPoint&, const KVColor& current) {
            ++mAsked;
            // Unset stands for "keep the row's colour": the current colour is handed back
            // unchanged.
            return mAnswer == KVColor::Unset ? current : mAnswer;
        });
        mDialog = std::make_unique<Dialog>(mDocument);
    }
    void TearDown() override {
        mDialog.reset();
        Dialog::SetColorChooser(mPrevious);
    }
    // Returns the document's own list by reference, so each call shows what is stored at that
    // moment.
    std::vector<KVCharacterHighlight>& Stored() {
        return KVSPTextData::Of(*mDocument.GetText()).GetCharacterHighlights();
    }
    Qt::CheckState Box(int row) {
        return mDialog->GetTable()->item(row, Dialog::kVisibleColumn)->checkState();
    }

    apptest::DocumentEnvironment mEnvironment;
    // Must come before mDocument, which is given its address, and so outlives it.
    FlaggedPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
    Dialog::ColorChooser mPrevious;
    KVColor mAnswer = KVColor::Unset;
    int mAsked = 0;
    std::unique_ptr<Dialog> mDialog;
};

TEST_F(KMHighlightCharactersDlgTest, TheTableListsTheSpeakersAndAColourClickSwitchesARowOn) {
    QTableWidget& table = *mDialog->GetTable();
    // The script names BOB first and ANN second, but the rows are by name: row 0 is ANN and row 1
    // is BOB.
    ASSERT_EQ(2, table.rowCount());
    EXPECT_EQ("ANN", table.item(0, Dialog::kNameColumn)->text().toStdString());
    EXPECT_EQ("BOB", table.item(1, Dialog::kNameColumn)->text().toStdString());
    EXPECT_FALSE(table.item(0, Dialog::kColorColumn)->icon().isNull());
    EXPECT_EQ(Qt::Unchecked, Box(0));
    EXPECT_FALSE(mDialog->GetDisplayAllCheck()->isChecked());
    // The row's own colour changes nothing; a click on the name asks nothing.
    mDialog->ClickCell(0, Dialog::kNameColumn);
    EXPECT_EQ(0, mAsked);
    mDialog->ClickCell(0, Dialog::kColorColumn);
    EXPECT_EQ(1, mAsked);
    EXPECT_EQ(Qt::Unchecked, Box(0));
    // A colour other than the row's own counts as a change, so this click stores the colour and
    // also checks the box.
    mAnswer = KVColor::Green;
    mDialog->ClickCell(0, Dialog::kColorColumn);
    EXPECT_EQ(Qt::Checked, Box(0));
    EXPECT_EQ(KVColor::Green, mDialog->GetDialog().GetList().GetAt(0).color);
    // Both rows on by hand turn display all on; one off turns it off again.
    mDialog->ClickCell(1, Dialog::kVisibleColumn);
    EXPECT_TRUE(mDialog->GetDisplayAllCheck()->isChecked());
    mDialog->ClickCell(0, Dialog::kVisibleColumn);
    EXPECT_FALSE(mDialog->GetDisplayAllCheck()->isChecked());
    // Starts from a mixed state, row 0 off and row 1 on. The first click turns both on and the
    // second turns both off, including the row switched on by hand.
    mDialog->GetDisplayAllCheck()->click();
    EXPECT_EQ(Qt::Checked, Box(0));
    EXPECT_EQ(Qt::Checked, Box(1));
    mDialog->GetDisplayAllCheck()->click();
    EXPECT_EQ(Qt::Unchecked, Box(0));
    EXPECT_EQ(Qt::Unchecked, Box(1));
}

TEST_F(KMHighlightCharactersDlgTest, OKWritesTheEditsOnlyWhenThereAreAnyAndCancelDropsThem) {
    // Nothing was edited, so OK must leave the stored list empty and the document unmodified.
    mDialog->GetOKButton()->click();
    EXPECT_TRUE(Stored().empty());
    EXPECT_FALSE(mDocument.IsModified());

    Dialog cancelled(mDocument);
    // Changes a row, so the empty list below shows that Cancel discarded a real edit.
    cancelled.ClickCell(1, Dialog::kVisibleColumn);
    cancelled.GetCancelButton()->click();
    EXPECT_TRUE(Stored().empty());

    Dialog dialog(mDocument);
    mAnswer = KVColor::Red;
    // One click on BOB's colour both sets red and switches him on.
    dialog.ClickCell(1, Dialog::kColorColumn);
    dialog.GetOKButton()->click();
    // One row was edited, yet both are written in table order: ANN goes in as she was, off and
    // white.
    EXPECT_EQ(
        (std::vector<KVCharacterHighlight>{{"ANN", false, KVColor::White}, {"BOB", true, KVColor::Red}}),
        Stored());
    EXPECT_TRUE(mDocument.IsModified());
}

}  // namespace
