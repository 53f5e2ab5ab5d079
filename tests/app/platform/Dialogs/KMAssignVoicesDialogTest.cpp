// The assign voices window offscreen: the voices of the engine in the pop-up, a character given an
// actor, the actors' controls disabled until an actor is chosen, a preview handed to the engine
// (a second stopping the first, the window never waiting), a name another actor has refused, and
// Escape putting the speech data back.
#include "app/platform/Dialogs/KMAssignVoicesDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Document/KVNullPlatformDocument.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVRecordingSpeechEngine.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

const std::vector<KVTextToSpeechEngine::Voice> kVoices = {{"v/a", "A Voice", 1, 0}, {"v/b", "B Voice", 2, 0}};

class KMAssignVoicesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        mEngine = kvtest::SpeechEngineScope::Make(kVoices);
        KVSPTextData& data = mDocument.GetText()->GetTextData();
        data.GetActors() = {KVActor("Ann Actor", KVVoiceSpec("", "v/a", 1, 3)),
                            KVActor("Bob Actor", KVVoiceSpec("", "v/b"))};
        KVSmartTypeLists(*mDocument.GetText()).ReplaceList(KVSmartTypeListNumber::kCharacters, {"MARA"});
        data.GetSmartTypeCharacters()[0].SetActor("");
    }
    void TearDown() override { mEngine.reset(); }
    kvtest::KVRecordingSpeechEngine& Engine() { return mEngine->Get(); }

    apptest::DocumentEnvironment mEnvironment;
    KVNullPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
    std::unique_ptr<kvtest::SpeechEngineScope> mEngine;
};

TEST_F(KMAssignVoicesDialogTest, ACharacterIsGivenAnActorAndPreviewsGoToTheEngine) {
    KMAssignVoicesDialog window(*mDocument.GetText());
    window.show();
    ASSERT_EQ(2, window.GetVoicePopUp().count());
    EXPECT_EQ("A Voice", window.GetVoicePopUp().itemText(0).toStdString());
    EXPECT_EQ(1, window.GetCharacterTable().count());
    EXPECT_FALSE(window.GetCharacterPreviewButton().isEnabled());
    window.GetCharacterActorTable().setCurrentRow(1);
    EXPECT_EQ("Bob Actor", mDocument.GetText()->GetTextData().GetSmartTypeCharacters()[0].GetActor());
    ASSERT_TRUE(window.GetCharacterPreviewButton().isEnabled());
    window.GetCharacterPreviewButton().click();
    window.GetCharacterActorTable().setCurrentRow(0);
    window.GetCharacterPreviewButton().click();
    // Both handed over at once; the second stopped the first.
    ASSERT_EQ(2u, Engine().GetSpoken().size());
    EXPECT_EQ(
        KVTextToSpeechEngine::PrepareText(std::string(KVAssignVoicesDialog::kPreviewPhrase) + "Bob Actor"),
        Engine().GetSpoken()[0].text);
    EXPECT_EQ("v/b", Engine().GetSpoken()[0].voice.key);
    EXPECT_GE(Engine().GetStopCount(), 1);
    QTest::mouseClick(&window.GetOKButton(), Qt::LeftButton);
    EXPECT_EQ("Ann Actor", mDocument.GetText()->GetTextData().GetSmartTypeCharacters()[0].GetActor());
}

TEST_F(KMAssignVoicesDialogTest, TheActorsControlsWaitForAnActorAndANameInUseIsRefused) {
    KMAssignVoicesDialog window(*mDocument.GetText());
    window.show();
    EXPECT_FALSE(window.GetActorNameField().isEnabled());
    window.GetActorTable().setCurrentRow(0);
    EXPECT_TRUE(window.GetActorNameField().isEnabled());
    EXPECT_EQ("Ann Actor", window.GetActorNameField().text().toStdString());
    EXPECT_EQ(40, window.GetSpeedSlider().value());
    EXPECT_EQ(80, window.GetPitchSlider().value());
    window.GetActorNameField().selectAll();
    QTest::keyClicks(&window.GetActorNameField(), "Bob Actor");
    // Each letter renames the actor while the name is free; the other actor's name is refused.
    EXPECT_EQ("Bob Acto", mDocument.GetText()->GetTextData().GetActors()[0].GetName());
    EXPECT_EQ("Bob Acto", window.GetActorTable().item(0)->text().toStdString());
}

TEST_F(KMAssignVoicesDialogTest, EscapePutsTheSpeechDataBackByteForByte) {
    const std::string saved = KVFolioXMLFile::GetXMLString(mDocument);
    {
        KMAssignVoicesDialog window(*mDocument.GetText());
        window.show();
        window.GetCharacterActorTable().setCurrentRow(0);
        window.GetNewButton().click();
        window.GetActorTable().setCurrentRow(0);
        QTest::keyClicks(&window.GetActorNameField(), "x");
        QTest::keyClick(&window, Qt::Key_Escape);
    }
    EXPECT_EQ(saved, KVFolioXMLFile::GetXMLString(mDocument));
}

// The narrator tab lists the characters, checked as the narrator's set says; OK stores the checks
// (and the saved file has them), Cancel leaves the set and the file as they were.
TEST_F(KMAssignVoicesDialogTest, TheNarratorsCharactersAreCheckedAndStoredOnOkOnly) {
    KVSmartTypeLists(*mDocument.GetText()).ReplaceList(KVSmartTypeListNumber::kCharacters, {"MARA", "TOM"});
    KVVoicePrefs& prefs = mDocument.GetText()->GetTextData().GetVoicePrefs();
    prefs.SetNarratorCharacters({"TOM"});
    const std::string before = KVFolioXMLFile::GetXMLString(mDocument);
    for (const bool ok : {false, true}) {
        KMAssignVoicesDialog window(*mDocument.GetText());
        window.show();
        QListWidget& rows = window.GetNarratorCharacterTable();
        ASSERT_EQ(2, rows.count());
        EXPECT_EQ("MARA", rows.item(0)->text().toStdString());
        EXPECT_EQ(Qt::Unchecked, rows.item(0)->checkState());
        EXPECT_EQ(Qt::Checked, rows.item(1)->checkState());
        rows.item(0)->setCheckState(Qt::Checked);
        rows.item(1)->setCheckState(Qt::Unchecked);
        if (ok)
            QTest::mouseClick(&window.GetOKButton(), Qt::LeftButton);
        else
            QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_EQ(prefs.GetNarratorCharacters(),
                  ok ? std::set<std::string>{"MARA"} : std::set<std::string>{"TOM"});
        if (!ok) {
            EXPECT_EQ(before, KVFolioXMLFile::GetXMLString(mDocument));
        }
    }
    const std::string after = KVFolioXMLFile::GetXMLString(mDocument);
    EXPECT_NE(after.find("<Character Name=\"MARA\"/>"), std::string::npos);
    EXPECT_EQ(after.find("<Character Name=\"TOM\"/>"), std::string::npos);
}

}  // namespace
