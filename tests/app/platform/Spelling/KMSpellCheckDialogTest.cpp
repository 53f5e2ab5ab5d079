// The spelling window over the front script window: the walk shown in its fields, a replacement,
// the end of the walk closing it, and the options tab naming a damaged dictionary.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/Shell/KVAppCommandUpdater.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Spelling/KMSpellCheckDialog.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "platform/Document/KMDocument.h"
#include "platform/Spelling/KMHunspellDictionary.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVScriptedAlerts.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Show = KMKorvelDocument::Show;

// Fixture for the dialog over real script windows. SetUp installs a small word list as the shared
// engine, NewScript supplies the text to walk, and TearDown undoes the shared state, since the
// dialog, the engine and the display manager all outlive a single test unless they are cleared.
class KMSpellCheckDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        KMDisplayMgr::GetInstance()->RegisterNotifications(KVNotificationCenter::GetInstance());
        // The list is lower case only, yet "She" and "The" pass in the tests below, so a
        // capitalised form of a listed word counts as known. "Teh" is in it in no form.
        mWords = std::make_shared<KVWordListSpellCheckEngine>(
            std::set<std::string>{"the", "door", "opens", "she", "sits", "cat"});
        // Guesses are looked up by the exact spelling, so the capitalised error has its own entry
        // with capitalised guesses.
        mWords->SetGuesses("teh", {"the", "ten"});
        mWords->SetGuesses("Teh", {"The", "Ten"});
        KVSpellCheckEngineImp::SetShared(mWords);
    }
    void TearDown() override {
        // The dialog goes first, while the engine and the display manager it was opened over are
        // still installed.
        KMSpellCheckDialog::DeleteInstance();
        KVSpellCheckEngineImp::SetShared(nullptr);
        KVDisplayMgr::Reset();
    }
    // A new script in a shown, active window, with the text.
    KVFolioText& NewScript(const std::string& content) {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        QWidget* window = document->GetFirstWindowController()->GetWindow();
        // The text is fetched below through the active display, so the window has to be exposed
        // and active before that.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        KVTextDisplay* display = KMDisplayMgr::GetInstance()->GetActiveTextDisplay();
        auto* text = display ? dynamic_cast<KVFolioText*>(display->GetTextInterface()) : nullptr;
        EXPECT_NE(nullptr, text);
        // The range covers whatever the blank script already holds, so the content is exactly the
        // given text.
        text->SetText(KVString(content), KVRangeSpec(0, text->GetTextLength()));
        // The walk sets out from the selection; at 0 it meets the first word without having to
        // wrap round.
        text->SetSelection(KVRangeSpec(0), true);
        return *text;
    }
    static std::string All(KVFolioText& text) {
        return text.GetText(KVRangeSpec(0, text.GetTextLength()), false, false).StdString();
    }

    // Being a member, it is built before SetUp and destroyed after TearDown, so it spans every
    // window a test opens.
    apptest::DocumentEnvironment mEnvironment;
    std::shared_ptr<KVWordListSpellCheckEngine> mWords;
};

TEST_F(KMSpellCheckDialogTest, TheWindowWalksReplacesAndClosesAtTheEnd) {
    KVFolioText& text = NewScript("Teh door opens.");
    kvtest::ScriptedAlerts alerts({1, 0});  // not from the beginning; then OK
    KMSpellCheckDialog::Open(true);
    KMSpellCheckDialog& dialog = KMSpellCheckDialog::GetInstance();
    EXPECT_TRUE(dialog.IsVisible());
    // Open(true) has already walked to the first error; no button was pressed.
    EXPECT_EQ(QStringLiteral("Teh"), dialog.GetErrorWordField().text());
    EXPECT_EQ(QStringLiteral("Ignore"), dialog.GetStartSkipButton().text());
    EXPECT_TRUE(dialog.GetReplaceButton().isDefault());
    EXPECT_TRUE(dialog.GetLearnButton().isEnabled());
    // The count has to hold before item(0) is dereferenced.
    ASSERT_EQ(2, dialog.GetGuessList().count());
    dialog.GetGuessList().item(0)->setSelected(true);
    EXPECT_EQ(QStringLiteral("The"), dialog.GetChangeToField().text());
    // Typed in lower case on purpose: the script still ends up with "The", because the replacement
    // takes over the capital of "Teh".
    dialog.GetChangeToField().setText(QStringLiteral("the"));
    dialog.GetReplaceButton().click();
    EXPECT_EQ("The door opens.", All(text));
    // Nothing more: the walk asked to go on from the beginning, the writer declined.
    EXPECT_EQ(QStringLiteral(""), dialog.GetErrorWordField().text());
    EXPECT_EQ(QStringLiteral("Start"), dialog.GetStartSkipButton().text());
    ASSERT_FALSE(alerts.shown.empty());
    // With no error word shown, the button starts a new walk; it finds nothing, and the second
    // scripted answer, 0, closes the dialog.
    dialog.GetStartSkipButton().click();
    EXPECT_FALSE(dialog.IsVisible());
}

// All the words here are known, so the stop comes from the repetition alone and there is nothing
// to learn. Deleting takes one "the" together with one space, 22 characters becoming 18.
TEST_F(KMSpellCheckDialogTest, ADoubledWordIsOfferedForDeletion) {
    KVFolioText& text = NewScript("She sits the the door.");
    kvtest::ScriptedAlerts alerts({1});
    KMSpellCheckDialog::Open(true);
    KMSpellCheckDialog& dialog = KMSpellCheckDialog::GetInstance();
    EXPECT_EQ(QStringLiteral("the"), dialog.GetErrorWordField().text());
    EXPECT_EQ(QStringLiteral("Delete"), dialog.GetReplaceButton().text());
    EXPECT_FALSE(dialog.GetLearnButton().isEnabled());
    dialog.GetReplaceButton().click();
    EXPECT_EQ("She sits the door.", All(text));
}

TEST_F(KMSpellCheckDialogTest, TheOptionsAreTheEnginesAndNameADamagedDictionary) {
    kvtest::TempDir folder;
    // NEEDAFFIX bars a stem flagged A from standing alone, and no affix rule is defined. Both
    // entries carry the flag, so the dictionary loads but accepts no word.
    std::ofstream(folder.File("en_US.aff")) << "SET UTF-8\nNEEDAFFIX A\n";
    std::ofstream(folder.File("en_US.dic")) << "2\ncat/A\ndog/A\n";
    // Takes the place of the fixture's word list for this test; TearDown clears it like the other.
    KVSpellCheckEngineImp::SetShared(KMHunspellDictionary::Open(folder.Path().string(), "en_US", ""));
    EXPECT_TRUE(KVSpellCheckEngineImp::IsInstalled());
    NewScript("Teh door opens.");
    kvtest::ScriptedAlerts alerts({1, 0});
    KMSpellCheckDialog::Open(false);
    KMSpellCheckDialog& dialog = KMSpellCheckDialog::GetInstance();
    EXPECT_TRUE(dialog.GetDictionaryLabel().text().contains(QString::fromStdString(folder.File("en_US.dic"))))
        << dialog.GetDictionaryLabel().text().toStdString();
    // Nothing is found with it.
    dialog.GetStartSkipButton().click();
    // "Teh" is in the text, but a dictionary that accepts nothing must not turn every word into an
    // error.
    EXPECT_EQ(QStringLiteral(""), dialog.GetErrorWordField().text());
    // A box switched saves the options at once.
    dialog.GetCheckRepeatedWordsBox().setChecked(false);
    // The engine is asked while the dialog is still open, so the change did not wait for a closing
    // step.
    EXPECT_FALSE(KVSpellCheckEngine::GetInstance().GetCheckRepeatedWords());
    dialog.GetCheckRepeatedWordsBox().setChecked(true);
    EXPECT_TRUE(KVSpellCheckEngine::GetInstance().GetCheckRepeatedWords());
}

}  // namespace
