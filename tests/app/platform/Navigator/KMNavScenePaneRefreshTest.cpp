// The Scenes tab's lower pane (the current scene's fields and cast list) rebuilds only when what it
// shows has changed: after random edits in and out of the current scene, each followed by the
// notifications a typed key sends, it shows what a pane refreshed afresh shows, and an edit of
// another scene leaves it as it was.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Print/KVPrintFactory.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/platform/Characters/KMCastListTableViewController.h"
#include "app/platform/Navigator/KMNavCastListPanel.h"
#include "app/platform/Navigator/KMNavScenePanel.h"
#include "app/platform/Navigator/KMNavigatorWindow.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "script/Script/KVScript.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVTestSupport.h"

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;

namespace {

// What the pane shows, read from its controls.
struct ShownPane {
    std::string heading, title, summary, arcBeat;
    // An empty QComboBox reports index -1 too, so this default equals a popup without a choice.
    int color = -1;
    std::vector<std::string> cast;
    int castRow = -1;
    bool titleEnabled = false, addEnabled = false, removeEnabled = false;
    // Compares every member, so a field added here joins the checks by itself; PrintTo must be
    // extended by hand for a mismatch in it to be readable.
    bool operator==(const ShownPane&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when an EXPECT_EQ on two ShownPane values
// fails, so it has to stay in the namespace of ShownPane.
void PrintTo(const ShownPane& shown, std::ostream* out) {
    *out << "heading '" << shown.heading << "' title '" << shown.title << "' summary '" << shown.summary
         << "' colour " << shown.color << " enabled " << shown.titleEnabled << " cast [";
    for (const std::string& name : shown.cast) *out << name << ";";
    *out << "] row " << shown.castRow << " arc '" << shown.arcBeat << "' add " << shown.addEnabled
         << " remove " << shown.removeEnabled;
}

// Copies everything into plain values, so the result stays valid after the pane it was read from
// is gone; Fresh depends on that.
ShownPane Read(const KMNavScenePropertiesController& pane) {
    ShownPane shown;
    shown.heading = pane.GetHeadingField().text().toStdString();
    shown.title = pane.GetTitleField().text().toStdString();
    shown.summary = pane.GetSummaryView().toPlainText().toStdString();
    shown.color = pane.GetColorPopup().currentIndex();
    shown.titleEnabled = pane.GetTitleField().isEnabled();
    KMNavCastListController& cast = pane.GetCastList();
    // Names are gathered in row order, so the same cast in a different order counts as a
    // difference.
    for (int row = 0; row < cast.GetTableModel().rowCount(); ++row)
        shown.cast.push_back(cast.GetTableModel().NameAtRow(row));
    shown.castRow = cast.GetSelectedRow();
    shown.arcBeat = cast.GetArcBeatView().toPlainText().toStdString();
    shown.addEnabled = cast.GetAddButton().isEnabled();
    shown.removeEnabled = cast.GetRemoveButton().isEnabled();
    return shown;
}

// The parameter is the seed of the random edits.
class KMNavScenePaneRefreshTest : public ScriptTesting::SCScriptFixture,
                                  public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPeriodicActionFactory::SetInstance(std::make_unique<KMPeriodicActionFactory>());
        // The settings live in a temporary folder that belongs to the fixture, so a run neither
        // reads nor changes the user's own.
        KVPreferencesFactory::SetInstance(
            std::make_unique<KMPreferencesFactory>(mSettings.File("Korvel.ini")));
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVAppScriptPartsFactory::Install();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                                 {"Anna waits.", A},
                                                 {"EXT. PARK - NIGHT", SH},
                                                 {"Rain.", A},
                                                 {"INT. CAR - DAY", SH},
                                                 {"Cars.", A}});
        // Has to follow the filling and precede the GetScene(1) calls below, which need the scenes
        // of the new paragraphs.
        mScript->ScriptChanged();
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        // Start equals end: a caret without a selection, two characters into the second scene,
        // matching the current scene set next.
        mPane->ranges = {{mScript->GetScene(1).GetOffset() + 2, mScript->GetScene(1).GetOffset() + 2}};
        mPane->SetCurrentScene({1, 0});
        // Made last, when the script, its pane and the active-pane scope are already in place.
        mWindow = std::make_unique<KMNavigatorWindow>();
    }
    void TearDown() override {
        // Taken down in the reverse of the order they were made: the scope was given a raw pointer
        // to the pane, and the pane one to the script, so each goes before what it points to.
        mWindow.reset();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        KVAppScriptPartsFactory::Uninstall();
        KVPeriodicActionFactory::Reset();
        KVPrintFactory::Reset();
        SCScriptFixture::TearDown();
    }
    // Holds only while the Scenes tab is open, since the cast result is dereferenced unchecked.
    KMNavScenePropertiesController& Pane() const {
        return *dynamic_cast<KMNavScenePropertiesController*>(mWindow->GetBottomPanel());
    }
    // The notifications a typed key sends the navigator.
    void SendKeyNotifications() {
        KVNotificationCenter& center = KVNotificationCenter::GetInstance();
        center.PostNotification("Buffered Text Changed Message", mScript->GetSubjectSender());
        center.PostNotification("Buffered Selection Change Message",
                                static_cast<KVDisplayPane*>(mPane.get()));
        center.PostNotification("Buffered Script Changed Message", mScript->GetSubjectSender());
        // Lets work queued on the event loop run before the caller reads counters or controls.
        QApplication::processEvents();
    }
    // A pane made now over the same script pane.
    ShownPane Fresh() {
        // This pane is outside the window, so it is handed the script pane and told of the script
        // by direct calls. Having no earlier state, it can show nothing stale.
        KMNavScenePropertiesController fresh;
        fresh.PaneActivated(mPane.get());
        fresh.ScriptChanged();
        return Read(fresh);
    }

    kvtest::TempDir mSettings;
    kvtest::EmptyServiceScope<KVPreferencesFactory> mFactoryScope;
    std::unique_ptr<KVScript> mScript;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    std::unique_ptr<KMNavigatorWindow> mWindow;
};

}  // namespace

TEST_P(KMNavScenePaneRefreshTest, RandomEditsShowWhatAFreshPaneShowsAndOtherScenesRebuildNothing) {
    // The generator's sequence is fixed by the C++ standard, and plain remainders are used below,
    // so a failing seed and step can be replayed.
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    mWindow->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow->GetWidget()));
    QApplication::processEvents();
    KMNavScenePropertiesController& pane = Pane();
    pane.SetHideCastList(false);
    // Checks that both panes agree before any edit, so a later mismatch comes from a step.
    ASSERT_EQ(Read(pane), Fresh());
    for (int step = 0; step < 40; ++step) {
        const int scene = static_cast<int>(random() % 3);
        // A handle to the scene: its setters can be called on a const object and change the
        // script.
        const KVScene edited = mScript->GetScene(scene);
        // The step number makes each text new. At step 7 a title becomes "Title 7", which no
        // earlier step has set, so an edit is a real change.
        const std::string tag = std::to_string(step);
        switch (random() % 4) {
            case 0:
                edited.SetTitle("Title " + tag);
                break;
            case 1:
                edited.AddCastMember("EXTRA " + tag, KVAttributedString(), false);
                break;
            case 2: {
                KVAttributedString summary;
                summary.SetText("Summary " + tag);
                edited.SetSummary(summary);
                break;
            }
            default:
                break;  // a key that changes nothing the pane shows
        }
        // Read after the edit and before the notifications, so only rebuilds caused by the
        // notifications are counted.
        const int fieldsBefore = pane.GetRebuildCount();
        const int castBefore = pane.GetCastList().GetRebuildCount();
        SendKeyNotifications();
        const int fields = pane.GetRebuildCount() - fieldsBefore;
        const int cast = pane.GetCastList().GetRebuildCount() - castBefore;
        // Three notifications may cause one rebuild at most. Zero is allowed here, as the default
        // case changes nothing; a rebuild wrongly left out shows up in the comparison with Fresh.
        EXPECT_LE(fields, 1) << "step " << step;
        EXPECT_LE(cast, 1) << "step " << step;
        // Scene 1 is the current one from SetUp and stays so. If step 5 retitles scene 2, both
        // counts must stay at zero.
        if (scene != 1) {
            EXPECT_EQ(fields + cast, 0) << "step " << step;
        }
        EXPECT_EQ(Read(pane), Fresh()) << "step " << step;
    }
}

// Each seed runs as a separate test with a new fixture, 40 steps apiece.
INSTANTIATE_TEST_SUITE_P(Seeds, KMNavScenePaneRefreshTest, ::testing::Values(1, 2, 3));
