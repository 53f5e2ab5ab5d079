// The rename window: the cast by name with OK disabled without one, OK renaming the chosen
// character, the merge question with Cancel keeping the window open on the typed name, and in the
// program's assembly Script > Rename Character... enabled for a script and opening the window.
#include "app/platform/Dialogs/KMReplaceCharacterDlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVScriptedAlerts.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// Keeps the order of the list, so that comparisons check the sorting as well as the names.
std::vector<std::string> Entries(const QComboBox& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.count(); ++i) entries.push_back(list.itemText(i).toStdString());
    return entries;
}

// A fixture with a script of three characters. A test that changes the paragraphs itself calls
// Rebuild() before it makes a window, because the window takes its cast from the script.
class KMReplaceCharacterDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cues come in the order ZED, MARA, ANNA, so a list sorted by name differs from one in
        // script order. "Mara" is also spoken of in dialogue, in mixed case, so a rename can be
        // followed in both places.
        ScriptTesting::FillParagraphs(*mDocument.GetScript(), {{"INT. HOUSE - DAY", SH},
                                                               {"ZED", C},
                                                               {"Hi, Mara.", D},
                                                               {"MARA", C},
                                                               {"Yo.", D},
                                                               {"ANNA", C},
                                                               {"Hm.", D}});
        Rebuild();
    }
    // Brings the script's cast up to date after its paragraphs were filled directly. The script is
    // told of the change first, and the cast lists of the scenes are rebuilt from it afterwards.
    void Rebuild() {
        mDocument.GetScript()->ScriptChanged();
        mDocument.GetScript()->RebuildSceneCastLists();
    }
    // The whole text as stored, with paragraphs parted by \r. No case mapping is applied, so the
    // comparisons see whether a name was really written in capitals.
    std::string Text() {
        KVSPText& text = *mDocument.GetText();
        return text
            .GetText(KVRangeSpec(0, text.GetTextSize()), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kKeep)
            .StdString();
    }

    // The document is declared last and so destroyed first, while the environment and the platform
    // it was made with still exist.
    apptest::DocumentEnvironment mEnvironment;
    KVNullPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
};

TEST_F(KMReplaceCharacterDlgTest, TheCastIsOfferedByNameAndOKRenamesTheChosenCharacter) {
    KMReplaceCharacterDlg window(mDocument.GetScript());
    EXPECT_EQ((std::vector<std::string>{"ANNA", "MARA", "ZED"}), Entries(window.GetCastList()));
    // The first name is already chosen when the window opens, which is why OK is enabled before
    // anything is picked.
    EXPECT_EQ(0, window.GetCastList().currentIndex());
    EXPECT_TRUE(window.GetOKButton().isEnabled());
    // Index 1 is MARA in the sorted list, not the second character of the script.
    window.GetCastList().setCurrentIndex(1);
    // The spaces around the name are deliberate: the text expected below has none, so they must be
    // trimmed.
    QTest::keyClicks(&window.GetNewNameField(), " Marianne ");
    window.show();
    QTest::mouseClick(&window.GetOKButton(), Qt::LeftButton);
    EXPECT_EQ(QDialog::Accepted, window.result());
    // The new name follows the case of each place: the cue MARA becomes MARIANNE, while "Mara" in
    // ZED's line becomes "Marianne". The other cues stay as they were.
    EXPECT_EQ("INT. HOUSE - DAY\rZED\rHi, Marianne.\rMARIANNE\rYo.\rANNA\rHm.", Text());
    // The rename adds nothing to the undo list.
    EXPECT_EQ(0u, mDocument.GetUndoMgr()->GetUndoCount());
}

TEST_F(KMReplaceCharacterDlgTest, ANameTheCastHasAsksAndCancelKeepsTheWindowOpen) {
    // The one scripted answer is 1, the index of Cancel among the titles "OK" and "Cancel" checked
    // below.
    kvtest::ScriptedAlerts alerts({1});
    KMReplaceCharacterDlg window(mDocument.GetScript());
    window.GetCastList().setCurrentIndex(1);
    // "Zed" differs from the cue ZED in case only and still has to bring up the question.
    QTest::keyClicks(&window.GetNewNameField(), "Zed");
    window.show();
    QTest::mouseClick(&window.GetOKButton(), Qt::LeftButton);
    // Fatal on failure, because the next lines read alerts.shown[0].
    ASSERT_EQ(1u, alerts.shown.size());
    EXPECT_EQ(KVReplaceCharacterDlg::kExistsMessage, alerts.shown[0].message);
    EXPECT_EQ((std::vector<std::string>{"OK", "Cancel"}), KVDialogUtils::GetButtonTitles(alerts.shown[0]));
    // Cancel answers the question only: the window stays up with the typed name, and the script is
    // untouched.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ("Zed", window.GetNewNameField().text().toStdString());
    EXPECT_EQ("INT. HOUSE - DAY\rZED\rHi, Mara.\rMARA\rYo.\rANNA\rHm.", Text());
    window.close();
}

TEST_F(KMReplaceCharacterDlgTest, AScriptWithoutCharactersOffersNothingToRename) {
    // Replaces the paragraphs from SetUp() with a scene without cues. The cast lists must then be
    // rebuilt, or they would still hold the three earlier names.
    ScriptTesting::FillParagraphs(*mDocument.GetScript(), {{"INT. HOUSE - DAY", SH}, {"Rain.", A}});
    Rebuild();
    KMReplaceCharacterDlg window(mDocument.GetScript());
    EXPECT_EQ(0, window.GetCastList().count());
    EXPECT_FALSE(window.GetOKButton().isEnabled());
}

TEST_F(KMReplaceCharacterDlgTest, TheDocumentsCommandOpensTheWindowOnItsScript) {
    // Registers the window as the opener for the rename command; Open() below goes through that
    // registration and not through the class.
    KMReplaceCharacterDlg::Install();
    ASSERT_TRUE(KMDocumentDialogs::HasOpener(KMDocumentDialogs::kRenameCharacter));
    std::vector<std::string> offered;
    // Has to be set up before Open(), which does not return until the modal window has closed. The
    // names are copied out to be compared afterwards, when the window is gone.
    kvtest::AnswerNextModal<KMReplaceCharacterDlg>([&offered](KMReplaceCharacterDlg& shown) {
        offered = Entries(shown.GetCastList());
        shown.GetCastList().setCurrentIndex(0);
        shown.GetNewNameField().setText("Annie");
        shown.GetOKButton().click();
    });
    EXPECT_TRUE(KMDocumentDialogs::Open(KMDocumentDialogs::kRenameCharacter, mDocument, nullptr));
    EXPECT_EQ((std::vector<std::string>{"ANNA", "MARA", "ZED"}), offered);
    // The name was typed as "Annie", but a cue is written in capitals, so ANNA becomes ANNIE.
    EXPECT_EQ("INT. HOUSE - DAY\rZED\rHi, Mara.\rMARA\rYo.\rANNIE\rHm.", Text());
}

}  // namespace
