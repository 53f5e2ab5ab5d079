// The Tools menu's macros and names database windows offscreen: the macro rows' labels, a name
// typed into a row relabelling it at once and kept when another row is chosen, the rows coming
// round with the arrow keys, OK and Cancel; the names window's look-up, count and Add to SmartType,
// Escape closing it and a closed window starting empty again.
#include "app/platform/Dialogs/KMMacrosDialog.h"
#include "app/platform/Dialogs/KMNamesDatabaseDialog.h"
#include "app/platform/Dialogs/KMSmartTypeSettingsDialog.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "Common/Document/KVNullPlatformDocument.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "app/platform/Colors/KMColorPicker.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APOwnPreferences.h"
#include "tests/support/KVTestSupport.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

// A fixture whose document has twenty macros, only the first of them filled in. The macro tests
// edit these through the window, while the others use the document's text for its SmartType lists.
class KMToolsDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<KVMacroObject>& macros = mDocument.GetText()->GetMacros();
        // Replaces whatever macros the document came with, so that row numbers and labels are
        // known. Rows 1 to 19 are blank.
        macros.assign(20, KVMacroObject());
        macros[0] = KVMacroObject("INT", "INT. ", "Scene Heading", "None");
    }
    // The row must exist, since item() returns null for one outside the list.
    std::string Label(KMMacrosDialog& window, int row) {
        return window.GetTable().item(row)->text().toStdString();
    }

    apptest::DocumentEnvironment mEnvironment;
    KVNullPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
};

TEST_F(KMToolsDialogsTest, TypingANameRelabelsTheRowAndItsEditsSurviveAnotherRow) {
    KMMacrosDialog window(*mDocument.GetText());
    window.show();
    ASSERT_EQ(20, window.GetTable().count());
    EXPECT_EQ("Ctrl+Alt+1: INT", Label(window, 0));
    // The second ten rows add Shift, and the tenth key of each ten is 0, so row 19 is
    // Ctrl+Shift+Alt+0. A macro without a name has nothing after the colon.
    EXPECT_EQ("Ctrl+Shift+Alt+0:", Label(window, 19));
    window.GetTable().setCurrentRow(1);
    QTest::keyClicks(&window.GetNameField(), "(beat)");
    // The label has changed although the field has not been left and nothing has been confirmed.
    EXPECT_EQ("Ctrl+Alt+2: (beat)", Label(window, 1));
    QTest::keyClicks(&window.GetTextField(), "(beat)");
    const int parenthetical = window.GetElementPopUp().findText(QStringLiteral("Parenthetical"));
    // findText() gives -1 for a missing entry; asking for more than 1 also rules out the first two
    // entries, so the choice below is a real change.
    ASSERT_GT(parenthetical, 1);
    window.GetElementPopUp().setCurrentIndex(parenthetical);
    // Moving to a blank row has to store the fields of row 1 and then empty them. Coming back
    // shows whether the edits were kept or only left standing in the fields.
    window.GetTable().setCurrentRow(2);
    EXPECT_EQ("", window.GetNameField().text().toStdString());
    window.GetTable().setCurrentRow(1);
    EXPECT_EQ("(beat)", window.GetTextField().text().toStdString());
    EXPECT_EQ(parenthetical, window.GetElementPopUp().currentIndex());
    QTest::mouseClick(&window.GetOKButton(), Qt::LeftButton);
    // Read only after OK, because until then the edits belong to the window and not to the
    // document.
    const KVMacroObject& macro = mDocument.GetText()->GetMacros()[1];
    EXPECT_EQ("(beat)", macro.GetName());
    EXPECT_EQ("(beat)", macro.GetText());
    EXPECT_EQ("Parenthetical", macro.GetElement());
    EXPECT_EQ("Ctrl+Alt+2", macro.GetShortcutText());
}

TEST_F(KMToolsDialogsTest, CancelLeavesTheMacrosAndTheArrowsComeRound) {
    KMMacrosDialog window(*mDocument.GetText());
    window.show();
    // The window opens on row 0 with its name loaded, so the X is added to INT and makes INTX.
    QTest::keyClicks(&window.GetNameField(), "X");
    EXPECT_EQ("Ctrl+Alt+1: INTX", Label(window, 0));
    window.GetTable().setFocus();
    // A plain list widget stops at its ends. Here Up from row 0 goes to row 19, and Down from
    // there returns to row 0.
    QTest::keyClick(&window.GetTable(), Qt::Key_Up);
    EXPECT_EQ(19, window.GetTable().currentRow());
    QTest::keyClick(&window.GetTable(), Qt::Key_Down);
    EXPECT_EQ(0, window.GetTable().currentRow());
    window.reject();
    // The label already read INTX, yet the document still has INT: rejecting the window drops its
    // edits.
    EXPECT_EQ("INT", mDocument.GetText()->GetMacros()[0].GetName());
}

TEST_F(KMToolsDialogsTest, TheNamesWindowLooksUpAndAddsToSmartType) {
    kvtest::TempDir folder;
    const std::string path = folder.File("Names.kvdat");
    // The names are written in mixed case on purpose, to show that neither the look-up nor the
    // display depends on how they are stored.
    ASSERT_TRUE(KVNameDatabase::WriteDatabase({"MARA", "mark", "BOB"}, path));
    KVSPText* text = mDocument.GetText();
    // The window is given a function that returns the text, not the text itself, so it can also be
    // told that there is no screenplay, as the next test does.
    KMNamesDatabaseDialog window([text] { return text; }, KVNamesDatabaseDialog(KVNameDatabase(path)));
    window.show();
    EXPECT_EQ("0", window.GetCountLabel().text().toStdString());
    EXPECT_FALSE(window.GetAddButton().isEnabled());
    QTest::keyClicks(&window.GetNameField(), "mar");
    QTest::mouseClick(&window.GetLookUpButton(), Qt::LeftButton);
    // "mar" finds MARA and mark whatever their case and leaves out BOB. The check is fatal because
    // both rows are read next.
    ASSERT_EQ(2, window.GetTable().count());
    EXPECT_EQ("Mara", window.GetTable().item(0)->text().toStdString());
    EXPECT_EQ("Mark", window.GetTable().item(1)->text().toStdString());
    EXPECT_EQ("2", window.GetCountLabel().text().toStdString());
    // Add works on the chosen row, so one is chosen before the button is expected to be enabled.
    window.GetTable().setCurrentRow(1);
    ASSERT_TRUE(window.GetAddButton().isEnabled());
    QTest::mouseClick(&window.GetAddButton(), Qt::LeftButton);
    // The row reads "Mark", but the character list holds the name in capitals. Find() gives a
    // position, so 0 counts as found too.
    EXPECT_GE(KVSmartTypeLists(*text).Find(KVSmartTypeListNumber::kCharacters, "MARK"), 0);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(KMToolsDialogsTest, WithoutAScreenplayNothingCanBeAdded) {
    kvtest::TempDir folder;
    const std::string path = folder.File("Names.kvdat");
    ASSERT_TRUE(KVNameDatabase::WriteDatabase({"MARA"}, path));
    KMNamesDatabaseDialog window([]() -> KVSPText* { return nullptr; },
                                 KVNamesDatabaseDialog(KVNameDatabase(path)));
    QTest::keyClicks(&window.GetNameField(), "m");
    // Called directly, since this window is never shown and no button is clicked.
    window.LookUp();
    // The look-up needs no screenplay and still finds its name; only adding is ruled out.
    EXPECT_EQ(1, window.GetTable().count());
    EXPECT_FALSE(window.GetAddButton().isEnabled());
}

TEST_F(KMToolsDialogsTest, AClosedNamesWindowStartsEmptyAndAnOpenOneKeepsItsLookUp) {
    KVSPText* text = mDocument.GetText();
    KMNamesDatabaseDialog::Show([text] { return text; });
    KMNamesDatabaseDialog* shown = KMNamesDatabaseDialog::GetShown();
    ASSERT_NE(shown, nullptr);
    shown->GetNameField().setText(QStringLiteral("ab"));
    // A second Show() while the window is open must bring back the same window with its typed
    // text, not a new or emptied one.
    KMNamesDatabaseDialog::Show([text] { return text; });
    EXPECT_EQ(shown, KMNamesDatabaseDialog::GetShown());
    EXPECT_EQ("ab", shown->GetNameField().text().toStdString());
    shown->close();
    KMNamesDatabaseDialog::Show([text] { return text; });
    // Read through the same pointer: closing hides the window without deleting it, and the next
    // Show() clears it.
    EXPECT_EQ("", shown->GetNameField().text().toStdString());
    // The window outlives the test, so it is closed here and not left open over a text that goes
    // with the fixture.
    shown->close();
}

TEST_F(KMToolsDialogsTest, TheSmartTypeWindowAddsOnOKAndEscapePutsTheListsBack) {
    apptest::OwnPreferences preferences;  // OK saves the options
    KVSPText& text = *mDocument.GetText();
    // With one known name in the list, ANN is row 0 and a new entry is row 1.
    KVSmartTypeLists(text).ReplaceList(KVSmartTypeListNumber::kCharacters, {"ANN"});
    // The whole document as XML, so the comparison after Escape would show any change the window
    // left behind, not just one in the character list.
    const std::string saved = KVFolioXMLFile::GetXMLString(mDocument);
    {
        KMSmartTypeSettingsDialog window(text, KVSmartTypeMgrImp::Settings());
        window.show();
        // isVisible() is true only for a widget whose window is shown, so show() has to come
        // before these checks.
        EXPECT_FALSE(window.GetSeparatorBox().isVisible());
        window.GetListPopUp().setCurrentIndex(4);
        EXPECT_TRUE(window.GetSeparatorBox().isVisible());
        // Back to the list with ANN in it, so that the new name goes to the characters.
        window.GetListPopUp().setCurrentIndex(0);
        QTest::mouseClick(&window.GetNewButton(), Qt::LeftButton);
        QTest::keyClicks(&window.GetNameField(), "Zorro");
        // The name is put in capitals as it is typed: "Zorro" shows as ZORRO before anything is
        // confirmed.
        EXPECT_EQ("ZORRO", window.GetTable().item(1)->text().toStdString());
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(QDialog::Rejected, window.result());
    }
    // The new row had already been added and named, so equal XML means that Escape put the earlier
    // list back.
    EXPECT_EQ(saved, KVFolioXMLFile::GetXMLString(mDocument));
    KMSmartTypeSettingsDialog window(text, KVSmartTypeMgrImp::Settings());
    window.show();
    // The same steps as before, this time ended with OK, which keeps the new name after ANN.
    QTest::mouseClick(&window.GetNewButton(), Qt::LeftButton);
    QTest::keyClicks(&window.GetNameField(), "Zorro");
    QTest::mouseClick(&window.GetOKButton(), Qt::LeftButton);
    EXPECT_EQ((std::vector<std::string>{"ANN", "ZORRO"}),
              KVSmartTypeLists(text).GetNames(KVSmartTypeListNumber::kCharacters));
}

// The SmartType colour comes from the process's one colour panel, shown over the window; the
// colour confirmed there fills the swatch, and closing the window hides the panel.
TEST_F(KMToolsDialogsTest, TheSmartTypeColourComesFromTheColourPanelOverTheWindow) {
    KVSPText& text = *mDocument.GetText();
    KMSmartTypeSettingsDialog window(text, KVSmartTypeMgrImp::Settings());
    // A modal window blocks input to other windows but not to its own children, so the panel must
    // become its child to be usable.
    window.setModal(true);
    window.show();
    // Found by its object name, which therefore has to stay "colorPicker".
    auto* swatch = window.findChild<QPushButton*>(QStringLiteral("colorPicker"));
    ASSERT_NE(nullptr, swatch);
    // The click returns with the panel still open, so the test can go on to choose a colour in it.
    swatch->click();
    QColorDialog* panel = KMColorPicker::GetPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(&window, panel->parentWidget());
    panel->setCurrentColor(QColor(0x10, 0x80, 0x30));
    panel->accept();
    // name() gives the colour as "#108030", the form in which the swatch's style sheet has to
    // contain it.
    EXPECT_TRUE(swatch->styleSheet().contains(QColor(0x10, 0x80, 0x30).name()))
        << swatch->styleSheet().toStdString();
    // Opened a second time, so that the window is closed while the panel is still showing.
    swatch->click();
    window.reject();
    EXPECT_FALSE(panel->isVisible());
    // Qt deletes children together with their parent, so the shared panel must be detached before
    // the window is destroyed.
    EXPECT_EQ(nullptr, panel->parentWidget());
}

}  // namespace
