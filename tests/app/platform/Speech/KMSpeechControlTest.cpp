// The speech control window in the real program: reached from Tools > Speech Control..., what its
// controls allow with and without a sound device or an engine, and the reading they drive; the
// phrases an input method commits into a script window, made into edits or typed; the status
// bar's dictation button.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "aids/dictation/KVDictationButton.h"
#include "aids/speech/KVTextToSpeechPlayer.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Menus/KMMenuUtilities.h"
#include "app/platform/Speech/KMSpeechControlDialog.h"
#include "app/platform/Speech/KMSpeechControlDialogController.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDictationButton.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMNavigateMenu.h"
#include "app/platform/Windows/KMScriptCommandMenus.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "app/platform/Windows/KMToolsMenu.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVBoolPreferences.h"
#include "tests/support/KVRecordingSpeechEngine.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using Paragraphs = std::vector<ScriptTesting::SCParagraph>;
using kvtest::KVRecordingSpeechEngine;

// The first voice is the one the tests expect to step in for a voice that is not in this list.
const std::vector<KVTextToSpeechEngine::Voice> kVoices = {{"v/a", "A Voice", 1, 0}, {"v/b", "B Voice", 2, 0}};

// Drives the real menus and the real dialog over a recording engine, so that a test can read what
// would have been spoken. Open comes first in a test, since the helpers below use the engine and
// the controller it sets.
class KMSpeechControlTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The dialog is reached through a single shared instance, so it would carry over into the
        // next test. It is closed here, while the engine is still in place, because the members
        // are destroyed after TearDown.
        KMSpeechControlDialog::Close();
        // The preferences factory was replaced only if SetSpeechCommands was called, and just then
        // is it put back.
        if (mPreferences) KVPreferencesFactory::Reset();
    }

    KMScriptWindowController& Open(bool sound) {
        // The engine is put in place, and its sound output set, before the window opens and before
        // the dialog can ask for either.
        mEngine = kvtest::SpeechEngineScope::Make(kVoices);
        Engine().SetSoundOutput(sound);
        KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
        mController = &controller;
        return controller;
    }
    KVRecordingSpeechEngine& Engine() { return mEngine->Get(); }
    KVScript& Script() { return *mController->GetKVSPDocument()->GetScript(); }
    Paragraphs ParagraphsNow() { return ScriptTesting::ParagraphsOf(Script()); }
    QMenu* Menu(int tag) { return KMMenuUtilities::MenuWithTag(mController->GetMenuBar(), tag); }
    // Chooses Tools > Speech Control... as the writer does.
    KMSpeechControlDialogController* ChooseSpeechControl() {
        // Finds the item by its visible title with the mnemonic marks removed. The result is null
        // when there is no Tools menu or when the dialog did not come up.
        QMenu* tools = Menu(KMMenuTag::kTools);
        if (!tools) return nullptr;
        for (QAction* action : tools->actions())
            if (KMMenuMnemonics::Plain(action->text()) == QStringLiteral("Speech Control..."))
                action->trigger();
        // Lets the events that the menu choice caused run, so that the dialog is in its settled
        // state when a test looks at it.
        QApplication::processEvents();
        KMSpeechControlDialog* dialog = KMSpeechControlDialog::GetInstance();
        return dialog ? &dialog->GetController() : nullptr;
    }
    void Commit(const QString& text) {
        // Text arrives in the view as from an input method, as one committed string rather than as
        // key presses. sendEvent returns after the view has handled it, and Perform then delivers
        // the notifications waiting from the edit.
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(mController->GetTextView(), &event);
        KVNotificationCenter::GetInstance().Perform();
    }
    void SetSpeechCommands(bool on) {
        // The factory is installed on the first call. It shares the map with this fixture, so a
        // later call changes the value in place without a new factory.
        if (!mPreferences) {
            mPreferences = std::make_shared<kvtest::BoolPreferencesFactory::Values>();
            KVPreferencesFactory::SetInstance(
                std::make_unique<kvtest::BoolPreferencesFactory>("test.speech", mPreferences));
        }
        (*mPreferences)[KMFolioTextView::kUseSpeechCommands] = on;
    }

    // Declared first and so destroyed last, after the engine.
    apptest::DocumentEnvironment mEnvironment;
    std::unique_ptr<kvtest::SpeechEngineScope> mEngine;
    KMScriptWindowController* mController = nullptr;
    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPreferences;
};

TEST_F(KMSpeechControlTest, TheToolsMenuStandsBetweenProductionAndNavigate) {
    Open(true);
    std::vector<QString> titles;
    // Actions without a submenu are left out, so the neighbours compared below are menus.
    for (QAction* action : mController->GetMenuBar().actions())
        if (action->menu()) titles.push_back(KMMenuMnemonics::Plain(action->text()));
    const auto at = std::find(titles.begin(), titles.end(), QStringLiteral("Tools"));
    // These checks stop the test before it reads the entry before or after Tools where there is
    // none.
    ASSERT_NE(at, titles.end());
    ASSERT_NE(at, titles.begin());
    EXPECT_EQ(*(at - 1), QStringLiteral("Production"));
    ASSERT_NE(at + 1, titles.end());
    EXPECT_EQ(*(at + 1), QStringLiteral("Navigate"));
    QMenu* tools = Menu(KMMenuTag::kTools);
    std::vector<QString> items;
    for (const QAction* action : tools->actions()) items.push_back(KMMenuMnemonics::Plain(action->text()));
    EXPECT_EQ((std::vector<QString>{QStringLiteral("Speech Control..."), QStringLiteral("Compare Scripts..."),
                                    QStringLiteral("Names Database..."), QStringLiteral("Macros..."),
                                    QStringLiteral("SmartType Lists..."), QStringLiteral("Assign Voices..."),
                                    QStringLiteral("Collaborate...")}),
              items);
    // The first item is Speech Control..., as the list just compared shows.
    EXPECT_TRUE(tools->actions()[0]->isEnabled());
}

TEST_F(KMSpeechControlTest, WithoutASoundDeviceTheStatusSaysSoAndPlayIsDisabled) {
    Open(false);
    KMSpeechControlDialogController* window = ChooseSpeechControl();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->GetStatusLabel().text().toStdString(),
              std::string("Status: ") + KMSpeechControlDialogController::kNoSoundDevice);
    EXPECT_FALSE(window->GetPlayButton().isEnabled());
    EXPECT_FALSE(window->GetSkipForwardButton().isEnabled());
    // Reading along stays available, although Play and Skip Forward are disabled without sound.
    EXPECT_TRUE(window->GetReadAlongButton().isEnabled());
    // Calls the action directly, past the disabled button: the action has to refuse by itself, and
    // the engine must have been given nothing to speak.
    window->DoPlaySpeech();
    EXPECT_TRUE(Engine().GetSpoken().empty());
    window->close();
    // Closing the window leaves the shared dialog and its player in existence, so the state can
    // still be asked for.
    EXPECT_EQ(KMSpeechControlDialog::GetInstance()->GetPlayer()->GetState(), KVTextToSpeechPlayer::kStopped);
}

TEST_F(KMSpeechControlTest, PlayReadsTheFrontScriptAndPausesResumesAndStops) {
    Open(true);
    ScriptTesting::FillParagraphs(Script(), {{"INT. KITCHEN - NIGHT", SH}, {"Mara cooks.", A}});
    // Puts the insertion point at the start, so that the heading is the first paragraph read.
    Script().GetText()->SetSelection(KVRangeSpec(0), true);
    KMSpeechControlDialogController* window = ChooseSpeechControl();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->GetPlayButton().isEnabled());
    EXPECT_FALSE(window->ShowsPause());
    window->GetPlayButton().click();
    KVTextToSpeechPlayer& player = *KMSpeechControlDialog::GetInstance()->GetPlayer();
    EXPECT_EQ(player.GetState(), KVTextToSpeechPlayer::kSpeaking);
    ASSERT_EQ(Engine().GetSpoken().size(), 1u);
    // The heading is not spoken as written: "INT." becomes "Interior" and the capitals are
    // lowered, so that it is read as words.
    EXPECT_EQ(Engine().GetSpoken()[0].text, "Interior kitchen - night");
    EXPECT_TRUE(window->ShowsPause());
    EXPECT_TRUE(window->GetSkipForwardButton().isEnabled());
    EXPECT_EQ(window->GetStatusLabel().text(), QStringLiteral("Status: Speaking"));
    // One button does three things, depending on the player's state: the first click starts, this
    // one pauses and the next resumes.
    window->GetPlayButton().click();
    EXPECT_EQ(player.GetState(), KVTextToSpeechPlayer::kPaused);
    EXPECT_EQ(window->GetStatusLabel().text(), QStringLiteral("Status: Paused"));
    window->GetPlayButton().click();
    EXPECT_EQ(player.GetState(), KVTextToSpeechPlayer::kSpeaking);
    // The paragraph ends: the next one is read, selected in the window.
    Engine().FinishAndDeliver();
    // One more than before, so resuming did not hand the heading to the engine again; the second
    // text came with the end of the first.
    ASSERT_EQ(Engine().GetSpoken().size(), 2u);
    EXPECT_EQ(Engine().GetSpoken()[1].text, "Mara cooks.");
    KVSPText& text = *Script().GetText();
    // The heading takes 20 characters and its paragraph break one more, so the second paragraph
    // starts at 21; "Mara cooks." has 11 characters and ends at 32.
    EXPECT_EQ(text.GetSelection(), (KVGenericRange<int>{21, 32}));
    window->GetStopButton().click();
    EXPECT_EQ(player.GetState(), KVTextToSpeechPlayer::kStopped);
    EXPECT_EQ(window->GetStatusLabel().text(), QStringLiteral("Status: Stopped"));
    EXPECT_FALSE(window->GetSkipForwardButton().isEnabled());
}

TEST_F(KMSpeechControlTest, AVoiceThisMachineLacksIsNamedOnceWithItsStandIn) {
    Open(true);
    KVSPText& text = *Script().GetText();
    ScriptTesting::FillParagraphs(Script(), {{"One.", A}, {"Two.", A}});
    text.SetSelection(KVRangeSpec(0), true);
    // The voice is found in steps: the narrator is played by the actor "Man 1", whose voice key
    // "gone/voice" is not in kVoices. The engine is then given "v/a", the first voice it has.
    text.GetTextData().GetActors() = {KVActor("Man 1", KVVoiceSpec("", "gone/voice"))};
    KVCharacter narrator(KVVoicePrefs::kNarratorName);
    narrator.SetActor("Man 1");
    text.GetTextData().GetVoicePrefs().SetNarrator(narrator);
    KMSpeechControlDialogController* window = ChooseSpeechControl();
    ASSERT_NE(window, nullptr);
    window->DoPlaySpeech();
    EXPECT_FALSE(window->GetNoticeLabel().isHidden());
    EXPECT_EQ(window->GetNoticeLabel().text().toStdString(),
              KMSpeechControlDialogController::StandInNotice("gone/voice", "A Voice"));
    EXPECT_EQ(Engine().GetSpoken()[0].voice.key, "v/a");
    // The replacement applies to the reading alone. The script keeps the key it was given, so the
    // choice is not lost for a machine that has the voice.
    EXPECT_EQ(text.GetTextData().GetActors()[0].GetVoiceSpec().macVoice, "gone/voice")
        << "the stored voice stays";
}

TEST_F(KMSpeechControlTest, WithoutASpeechEngineTheWindowSaysWhyInAnAlert) {
    // In place before the menu item is chosen, so that the alert is recorded instead of waiting
    // for an answer.
    apptest::AlertRecorder alerts;
    // The false makes the engine unavailable. Open would make one that is available, so the engine
    // and the window are set up here by hand.
    mEngine = kvtest::SpeechEngineScope::Make(kVoices, false);
    mController = &apptest::OpenActiveScriptWindow();
    EXPECT_EQ(ChooseSpeechControl(), nullptr);
    ASSERT_EQ(alerts.messages.size(), 1u);
    EXPECT_EQ(alerts.messages[0], KMSpeechControlDialog::kUnavailableMessage);
}

TEST_F(KMSpeechControlTest, PhrasesCommittedIntoTheScriptViewBecomeEditsOrText) {
    Open(false);
    SetSpeechCommands(true);
    // Each phrase takes a different path: the first becomes a Scene Heading, the second a
    // Character with its Dialogue, the third a Transition. Three phrases therefore give four
    // paragraphs.
    Commit(QStringLiteral("interior kitchen night"));
    Commit(QStringLiteral("Mara says I will be late"));
    Commit(QStringLiteral("cut to"));
    // The transition as the list holds it.
    const std::string cutTo = Script().GetText()->GetTextData().GetSmartTypeTransitions().front().GetName();
    const Paragraphs expected = {
        {"INT. KITCHEN - NIGHT", SH}, {"Mara", C}, {"I will be late", D}, {cutTo, T}};
    Paragraphs now = ParagraphsNow();
    // More paragraphs may follow the expected ones, so just the first four are compared. The
    // assertion keeps the range below from running past the end.
    ASSERT_GE(now.size(), expected.size());
    EXPECT_EQ(Paragraphs(now.begin(), now.begin() + expected.size()), expected);
}

TEST_F(KMSpeechControlTest, WithSpeechCommandsOffThePhrasesAreTyped) {
    Open(false);
    SetSpeechCommands(false);
    // The phrases come without spaces at their ends, yet the text has one between each two. "Mara"
    // also turns into "mara", as it no longer begins the text.
    Commit(QStringLiteral("interior kitchen night"));
    Commit(QStringLiteral("Mara says I will be late"));
    Commit(QStringLiteral("cut to"));
    // A new script starts with a Scene Heading; the phrases are its text, capitalised at its start.
    EXPECT_EQ(ParagraphsNow(), (Paragraphs{{"Interior kitchen night mara says I will be late cut to", SH}}));
}

// The menus as a fake gives them.
class FakeMenus : public KVDictationMenus {
public:
    // No value means that the menu is not there, which differs from a menu without items. The list
    // is returned as a copy, so a test can change items between two calls.
    std::optional<std::vector<Item>> GetMenuItems(int tag) override {
        if (tag != KVDictationButton::kDictationMenuTag || !present) return std::nullopt;
        return items;
    }
    // Notes the index and changes nothing else. Unlike a real menu it does not swap Start for
    // Stop, so the tests set the title themselves.
    void PerformItem(int, int index) override { performed.push_back(index); }

    bool present = true;
    std::vector<Item> items;
    std::vector<int> performed;
};

TEST(KVDictationButtonTest, TheButtonMirrorsTheMenusDictationItem) {
    FakeMenus menus;
    menus.present = false;
    EXPECT_FALSE(KVDictationButton::IsOffered(menus));
    // Without the menu there is nothing to perform, and the button is told to stay off.
    EXPECT_EQ(KVDictationButton::Toggle(menus, 1), 0);
    menus.present = true;
    // The dictation item stands second and its title ends in an ellipsis, so the search has to
    // accept more than an exact title and return index 1.
    menus.items = {{"Undo", true}, {"Start Dictation\u2026", true}, {"Emoji", true}};
    EXPECT_EQ(KVDictationButton::FindItem(menus), 1);
    EXPECT_EQ(KVDictationButton::GetDictationState(menus), 0);
    EXPECT_EQ(KVDictationButton::Toggle(menus, 1), 1);
    EXPECT_EQ(menus.performed, std::vector<int>{1});
    // The state is read from the title: an item offering to stop means that dictation is running.
    menus.items[1].title = "Stop Dictation";
    EXPECT_EQ(KVDictationButton::GetDictationState(menus), 1);
    menus.items[1].enabled = false;
    EXPECT_EQ(KVDictationButton::Toggle(menus, 1), 0) << "a disabled item turns the button off";
    // Still the one entry from the earlier toggle; the disabled item was not performed.
    EXPECT_EQ(menus.performed.size(), 1u);
    menus.items = {{"start dictation", true}, {"dictation", true}};
    EXPECT_FALSE(KVDictationButton::IsOffered(menus)) << "the words match as they stand";
}

TEST_F(KMSpeechControlTest, TheDictationButtonIsHiddenWithoutADictationItemAndFollowsOne) {
    Open(false);
    KMDictationButton& button = mController->GetDictationButton();
    // Brings the window's placards up to date first, so that the hidden state checked below is the
    // one the window itself arrives at.
    mController->UpdatePlacards(nullptr);
    button.Update();
    EXPECT_TRUE(button.isHidden()) << "the menus offer no dictation";
    auto menus = std::make_unique<FakeMenus>();
    // The button takes ownership below; the reference lets the test go on changing the items and
    // reading what was performed.
    FakeMenus& fake = *menus;
    fake.items = {{"Start Dictation", true}};
    button.SetMenus(std::move(menus));
    button.Update();
    EXPECT_FALSE(button.isHidden());
    EXPECT_FALSE(button.isChecked());
    button.click();
    // The click performed the menu's first item. Whether the button shows as pressed follows the
    // item's title instead.
    EXPECT_EQ(fake.performed, std::vector<int>{0});
    fake.items[0].title = "Stop Dictation";
    KVNotificationCenter::GetInstance().PostNotification(KVDictationButton::kModeChanged);
    EXPECT_FALSE(button.isChecked()) << "not at once";
    // The button reads the menus again after a delay, so the test waits that long with 200 ms to
    // spare. qWait keeps the event loop turning, which lets the delayed update run.
    QTest::qWait(KVDictationButton::kResyncDelay + 200);
    EXPECT_TRUE(button.isChecked());
}

}  // namespace
