// The scene numbers dialog over a screenplay: its opening state, the enabled controls, OK that
// saves and numbers or removes, Cancel that puts the settings of the opening back, and the saved
// file unchanged by Cancel and by OK with nothing changed.

#include "dialogs/SceneNumbers/KVParagraphNumbersDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/UI/KVDialogUtils.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Numbers/KVParDataInfo.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using Dialog = KVParagraphNumbersDialog;

// Each test gets a fresh script of three scene headings, each followed by one action line, and
// opens its dialogs straight on it. Alerts are recorded through a replaced presenter instead of
// being shown, and the document starts unmodified.
class KVParagraphNumbersDialogTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        // The lambda captures this fixture, so the presenter it replaces is kept and put back in
        // TearDown; left installed, it would outlive the fixture and write into a destroyed
        // vector.
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        Fill({{"INT. HOUSE - DAY", SH},
              {"Ann walks in.", A},
              {"EXT. GARDEN - NIGHT", SH},
              {"Bob waits.", A},
              {"INT. CAR - DAY", SH},
              {"They drive.", A}});
        // Cleared after the fill, so that a flag found set later can only come from the dialog
        // under test.
        mPlatform->SetModified(false);
    }
    void TearDown() override {
        KVDialogUtils::SetPresenter(mPrevious);
        DLScreenplayFixture::TearDown();
    }

    KVSceneNumberMgr& Manager() { return *mTextOf->GetTextData().GetSceneNumberMgr(); }
    // Gives the non-empty scene numbers in the order the manager collects them. Entries without a
    // number text are skipped, so an empty result means that nothing is numbered.
    std::vector<std::string> Numbers() {
        std::vector<std::string> numbers;
        for (const KVParDataInfo& info : Manager().CollectParagraphData(KVSceneNumberMgr::kSceneNumberKind))
            if (!info.GetText().empty()) numbers.push_back(info.GetText());
        return numbers;
    }
    int IndexOf(const std::string& name, const Dialog& dialog) {
        const std::vector<std::string> names = dialog.GetElementNames();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return static_cast<int>(i);
        return -1;
    }

    KVDialogUtils::Presenter mPrevious;
    std::vector<std::string> mAlerts;
};

TEST_F(KVParagraphNumbersDialogTest, OpensOnRenumberKeepExistingFromOneAtTheSecondElement) {
    ASSERT_TRUE(Dialog::CanRun(*mScreenplay));
    const Dialog dialog(*mScreenplay);
    EXPECT_TRUE(dialog.renumber);
    EXPECT_FALSE(dialog.remove);
    EXPECT_TRUE(dialog.keepExisting);
    EXPECT_FALSE(dialog.fromCurrentScene);
    EXPECT_FALSE(dialog.restart);
    EXPECT_EQ(dialog.startingNumber, "1");
    EXPECT_EQ(dialog.elementIndex, 1);
    EXPECT_EQ(dialog.GetElementNames().at(1), "Scene Heading");
    EXPECT_EQ(dialog.schemeTag, Dialog::kScheme1ATag);
}

TEST_F(KVParagraphNumbersDialogTest, TheBoxesDecideWhatIsEnabled) {
    struct Case {
        bool renumber, remove, restart;
        Dialog::Enabled expected;
    };
    // The expected flags are, in order, elements, restart elements, numbering fields and scheme.
    // The restart list needs both renumber and restart: the first row lacks restart, the second
    // has both, and in the third remove switches the list off although restart is ticked.
    const Case cases[] = {
        {true, false, false, {true, false, true, true}},
        {true, false, true, {true, true, true, true}},
        {false, true, true, {true, false, false, false}},
        // Neither: the elements go too, the scheme keeps its state.
        {false, false, false, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        Dialog dialog(*mScreenplay);
        // No row asks for both boxes, because turning one on clears the other and the later call
        // would win.
        dialog.SetRenumber(c.renumber);
        dialog.SetRemove(c.remove);
        dialog.restart = c.restart;
        const Dialog::Enabled enabled = dialog.GetEnabled();
        EXPECT_EQ(enabled.elements, c.expected.elements) << c.renumber << c.remove << c.restart;
        EXPECT_EQ(enabled.restartElements, c.expected.restartElements) << c.renumber << c.remove << c.restart;
        EXPECT_EQ(enabled.numberingFields, c.expected.numberingFields) << c.renumber << c.remove << c.restart;
        EXPECT_EQ(enabled.scheme, c.expected.scheme) << c.renumber << c.remove << c.restart;
    }
}

TEST_F(KVParagraphNumbersDialogTest, TurningOneBoxOnTurnsTheOtherOff) {
    Dialog dialog(*mScreenplay);
    dialog.SetRemove(true);
    EXPECT_FALSE(dialog.renumber);
    dialog.SetRenumber(true);
    EXPECT_FALSE(dialog.remove);
}

TEST_F(KVParagraphNumbersDialogTest, TheRestartListNeverHoldsTheNumberedElement) {
    Dialog dialog(*mScreenplay);
    const std::vector<std::string> names = dialog.GetRestartElementNames();
    EXPECT_EQ(names.size() + 1, dialog.GetElementNames().size());
    EXPECT_EQ(std::count(names.begin(), names.end(), "Scene Heading"), 0);
}

TEST_F(KVParagraphNumbersDialogTest, OkNumbersTheScenesInTheChosenScheme) {
    Dialog dialog(*mScreenplay);
    dialog.schemeTag = Dialog::kSchemeA2Tag;
    EXPECT_TRUE(dialog.Confirm());
    // The three headings are numbered and the action lines are not. The scheme leaves no trace in
    // these plain numbers, so it is checked on the text itself.
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(mTextOf->GetSceneNumberingScheme(), KVSceneNumberMgr::kLettersBefore);
    EXPECT_TRUE(mPlatform->modified);
}

TEST_F(KVParagraphNumbersDialogTest, OkWithRemoveTakesTheNumbersAway) {
    // A dialog confirmed in its opening state numbers the scenes; the assertion after it makes
    // sure there is something for remove to take away.
    Dialog(*mScreenplay).Confirm();
    ASSERT_FALSE(Numbers().empty());
    Dialog dialog(*mScreenplay);
    dialog.SetRemove(true);
    EXPECT_TRUE(dialog.Confirm());
    EXPECT_TRUE(Numbers().empty());
}

// Before: an element index outside the list threw std::out_of_range out of the menu action.
TEST_F(KVParagraphNumbersDialogTest, AnElementIndexOutsideTheListNumbersNothingAndThrowsNothing) {
    for (const int index : {-1, 99}) {
        Dialog dialog(*mScreenplay);
        dialog.elementIndex = index;
        dialog.showLeft = true;
        // Starts true so that the false expected below has to come from Confirm.
        bool numbered = true;
        EXPECT_NO_THROW(numbered = dialog.Confirm());
        EXPECT_FALSE(numbered);
        EXPECT_TRUE(Numbers().empty());
        // The settings are saved all the same.
        EXPECT_TRUE(Manager().GetShowLeft());
    }
}

TEST_F(KVParagraphNumbersDialogTest, CancelAfterAFontPutsBackFontSchemeSwitchesAndPositions) {
    KVSceneNumberMgr& manager = Manager();
    const Dialog::Settings opening = Dialog(*mScreenplay).GetSettings();
    Dialog dialog(*mScreenplay);
    KVFontSpec font = dialog.GetFont();
    font.SetSize(font.GetSize() + 6);
    font.SetStyle(KVFontSpec::kBold);
    dialog.SetFont(font);
    // SetFont reaches the manager at once, before OK, which is why Cancel has to write the old
    // font back and not just drop the dialog.
    EXPECT_EQ(manager.GetFontSpec().GetSize(), font.GetSize());
    // Settings some other hand changed while the dialog was up go back too.
    mTextOf->SetSceneNumberingScheme(KVSceneNumberMgr::kLettersBefore);
    // Negating the switch and adding 30 to the position makes both differ from the opening,
    // whatever values it had, so a Cancel that skipped them would show.
    manager.SetShowLeft(!opening.showLeft);
    manager.SetLeftPosition(opening.leftPosition + 30);
    dialog.Cancel();
    EXPECT_EQ(dialog.GetSettings(), opening);
    EXPECT_EQ(manager.GetFontSpec(), opening.font);
}

TEST_F(KVParagraphNumbersDialogTest, APositionShowsInInchesAndOkWithoutTouchingItStoresItAgain) {
    Manager().SetLeftPosition(36);
    Dialog dialog(*mScreenplay);
    // The position counts 72 to the inch: 36 / 72 = 0.500. Confirm has to turn this text back into
    // exactly 36.
    EXPECT_EQ(dialog.leftPosition.GetText(), "0.500\"");
    dialog.SetRenumber(false);
    dialog.Confirm();
    EXPECT_EQ(Manager().GetLeftPosition(), 36);
}

TEST_F(KVParagraphNumbersDialogTest, TheSavedFileIsUnchangedByCancelAndByOkWithNothingChanged) {
    const std::string before = SavedBytes();
    {
        Dialog dialog(*mScreenplay);
        KVFontSpec font = dialog.GetFont();
        font.SetSize(30);
        dialog.SetFont(font);
        dialog.Cancel();
    }
    EXPECT_EQ(SavedBytes(), before);
    Dialog dialog(*mScreenplay);
    // Renumber is on when the dialog opens; left on, OK would number the scenes and the bytes
    // would differ.
    dialog.SetRenumber(false);
    dialog.Confirm();
    EXPECT_EQ(SavedBytes(), before);
    EXPECT_FALSE(mPlatform->modified);
}

TEST_F(KVParagraphNumbersDialogTest, TheFontIsDescribedByNameSizeAndStyles) {
    Dialog dialog(*mScreenplay);
    KVFontSpec font = dialog.GetFont();
    font.SetSize(14);
    // Styles are bits that combine with |. The description puts the size after the name and a
    // space, then each style after a comma, bold before italic.
    font.SetStyle(KVFontSpec::kBold | KVFontSpec::kItalic);
    dialog.SetFont(font);
    EXPECT_EQ(dialog.DescribeFont(), dialog.GetFont().GetName() + " 14, Bold, Italic");
}

}  // namespace
