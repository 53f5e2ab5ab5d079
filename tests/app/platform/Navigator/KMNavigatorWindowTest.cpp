// The navigator's Qt window: the tabs swap both panels, the filter travels with them, the splitter
// keeps its place, the auxiliary and stay-on-top buttons, Escape in a pane's editor, and the panes
// editing the script (a scene's title, colour and summary, the cast list, script notes).

#include "app/platform/Navigator/KMNavigatorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Print/KVPrintFactory.h"
#include "app/platform/Navigator/KMDynamicTable.h"
#include "app/platform/Navigator/KMDynamicTableView.h"
#include "app/platform/Navigator/KMNavCastListPanel.h"
#include "app/platform/Navigator/KMNavCharactersPanel.h"
#include "app/platform/Navigator/KMNavScenePanel.h"
#include "app/platform/Navigator/KMNavScriptNotePanels.h"
#include "app/platform/Navigator/KMNavTablePanel.h"
#include "app/platform/Navigator/KMNavigatorTagsPanel.h"
#include "navigator/Tables/KVDynamic.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVSeamSwap.h"
#include "tests/support/KVTestSupport.h"

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;

namespace {

class KMNavigatorWindowTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        // The navigator's rebuild ticks on the Qt timers, as in the program.
        KVPeriodicActionFactory::SetInstance(std::make_unique<KMPeriodicActionFactory>());
        KVPreferencesFactory::SetInstance(
            std::make_unique<KMPreferencesFactory>(mSettings.File("Korvel.ini")));
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& e) { mEvents.push_back(e.name); });
        KVPreferences preferences;
        for (const char* key : {KVNavigatorWindow::kOpenTabPreference, KVNavigatorWindow::kSplitterPreference,
                                KMNavigatorWindow::kTopmostPreference, KVNavigatorWindow::kVisiblePreference})
            preferences.RemoveValue(key);
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                                 {"Anna waits.", A},
                                                 {"EXT. PARK - NIGHT", SH},
                                                 {"Rain.", A},
                                                 {"INT. CAR - DAY", SH},
                                                 {"Cars.", A}});
        mScript->ScriptChanged();
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        mPane->ranges = {{Offset(1) + 2, Offset(1) + 2}};
        mPane->SetCurrentScene({1, 0});
        mWindow = std::make_unique<KMNavigatorWindow>();
    }
    void TearDown() override {
        mWindow.reset();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        KVPeriodicActionFactory::Reset();
        KVPrintFactory::Reset();
        KVUsageAnalytics::SetSink(mPreviousSink);
        SCScriptFixture::TearDown();
    }
    int Offset(int scene) const { return mScript->GetScene(scene).GetOffset(); }
    void Show() {
        mWindow->Show();
        mWindow->GetWidget().resize(460, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mWindow->GetWidget()));
        QApplication::processEvents();
    }
    KMDynamicTable* TopTable() const {
        auto* panel = dynamic_cast<KMNavTablePanel*>(mWindow->GetTopPanel());
        return panel ? &panel->GetTable() : nullptr;
    }
    QToolButton& Button(const char* name) const {
        return *mWindow->GetWidget().findChild<QToolButton*>(name);
    }
    template <class Panel>
    Panel& Bottom() const {
        return *dynamic_cast<Panel*>(mWindow->GetBottomPanel());
    }

    KVUsageAnalytics::Sink mPreviousSink;
    std::vector<std::string> mEvents;
    kvtest::TempDir mSettings;
    kvtest::EmptyServiceScope<KVPreferencesFactory> mFactoryScope;
    std::unique_ptr<KVScript> mScript;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    std::unique_ptr<KMNavigatorWindow> mWindow;
};

TEST_F(KMNavigatorWindowTest, EachTabShowsItsTableAboveAndItsPaneBelow) {
    struct Case {
        int segment;
        const char* tab;
        const char* table;  // the upper table, "" for a placeholder
        const char* pane;   // the lower pane's object name
        bool auxiliary;
        const char* auxiliaryTip;
    };
    const Case cases[] = {
        {1, "ScriptNotes", "SN", "scriptNote", false, ""},
        {2, "Characters", "Char", "characters", true, "Export character table to CSV"},
        {3, "Tags", "", "PlaceholderView", true, "Turn tags mode on/off"},
        {0, "Scenes", "Sc", "sceneProperties", true, "Export scenes table to CSV"},
    };
    EXPECT_EQ(mWindow->GetCurrentTab(), "Scenes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        ScriptTesting::SCNotificationRecorder recorder(
            {"Navigator Will Replace Panel", "Navigator Did Replace Panel"});
        mWindow->ChooseTab(c.segment);
        EXPECT_EQ(mWindow->GetCurrentTab(), c.tab);
        EXPECT_EQ(recorder.names,
                  (std::vector<std::string>{"Navigator Will Replace Panel", "Navigator Did Replace Panel"}));
        KMDynamicTable* table = TopTable();
        EXPECT_EQ(table ? table->GetName() : std::string(), c.table);
        if (table) {
            EXPECT_TRUE(mWindow->GetUpperView()->isAncestorOf(&table->GetView()));
        }
        EXPECT_EQ(mWindow->GetLowerView()->objectName().toStdString(), c.pane);
        EXPECT_EQ(!Button("auxiliary").isHidden(), c.auxiliary);
        EXPECT_EQ(Button("auxiliary").toolTip().toStdString(), c.auxiliaryTip);
        EXPECT_TRUE(Button((std::string("tab:") + c.tab).c_str()).isChecked());
        EXPECT_EQ(KVNavigatorWindow::GetTabSegment(c.tab), c.segment);
    }
    // The open tab is kept for the next window.
    mWindow->ChooseTab(2);
    mWindow.reset();
    mWindow = std::make_unique<KMNavigatorWindow>();
    EXPECT_EQ(mWindow->GetCurrentTab(), "Characters");
}

TEST_F(KMNavigatorWindowTest, TheTagsTabHostsTheRegisteredPanel) {
    KVScript* asked = nullptr;
    const kvtest::SeamSwap standIn(&KMNavigatorTagsPanel::SetMaker, [&](KVScript* script) -> QWidget* {
        asked = script;
        auto* view = new QLabel("tags");
        view->setObjectName("tagsPanel");
        return view;
    });
    mWindow->ChooseTab(3);
    EXPECT_EQ(asked, mScript.get());
    EXPECT_EQ(mWindow->GetUpperView()->objectName().toStdString(), "tagsPanel");
    mWindow->ChooseTab(0);
}

TEST_F(KMNavigatorWindowTest, TheFilterTravelsWithTheTabsAndFiltersEveryTable) {
    mWindow->GetWidget().findChild<QLineEdit*>("search")->setText("park");
    ASSERT_NE(TopTable(), nullptr);
    EXPECT_EQ(TopTable()->GetFilter(), "park");
    EXPECT_EQ(TopTable()->GetRowCount(), 1);
    mWindow->ChooseTab(2);
    EXPECT_EQ(TopTable()->GetFilter(), "park");
    mWindow->ChooseTab(0);
    EXPECT_EQ(TopTable()->GetRowCount(), 1);
    mWindow->GetWidget().findChild<QLineEdit*>("search")->clear();
    EXPECT_EQ(TopTable()->GetRowCount(), 3);
}

TEST_F(KMNavigatorWindowTest, TheSplitterStaysWhereItWasAcrossTabsAndIsSaved) {
    Show();
    mWindow->SetSplitterPosition(260);
    const int position = mWindow->GetSplitterPosition();
    EXPECT_NEAR(position, 260, 1);
    for (int segment : {1, 2, 3, 0}) {
        mWindow->ChooseTab(segment);
        EXPECT_EQ(mWindow->GetSplitterPosition(), position);
    }
    std::int32_t saved = -1;
    KVPreferences().GetInt(KVNavigatorWindow::kSplitterPreference, saved);
    EXPECT_EQ(saved, position);
    // The lower pane keeps its least height.
    EXPECT_GE(mWindow->GetLowerView()->minimumHeight(), KMNavigatorWindow::kMinimumLowerHeight);
    EXPECT_EQ(mWindow->GetWidget().minimumSize(), QSize(350, 358));
}

// Making the window stored its first panel's unplaced divider over the stored position before it
// read it: the writer's divider never came back, and every launch wrote the settings file.
TEST_F(KMNavigatorWindowTest, MakingTheWindowLeavesTheStoredSplitterPositionAsItIs) {
    mWindow.reset();
    KVPreferences().SetInt(KVNavigatorWindow::kSplitterPreference, 300);
    mWindow = std::make_unique<KMNavigatorWindow>();
    std::int32_t stored = -1;
    KVPreferences().GetInt(KVNavigatorWindow::kSplitterPreference, stored);
    EXPECT_EQ(stored, 300);
}

// The Tags tab has no lower pane: its panel filled only the splitter's upper half before.
TEST_F(KMNavigatorWindowTest, TheTagsTabGivesItsPanelTheWholeHeightAndKeepsTheDivider) {
    Show();
    mWindow->SetSplitterPosition(260);
    const int position = mWindow->GetSplitterPosition();
    const QSplitter* splitter = mWindow->GetWidget().findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    mWindow->ChooseTab(3);
    QCoreApplication::processEvents();
    EXPECT_FALSE(splitter->widget(1)->isVisible());
    EXPECT_GE(splitter->widget(0)->height(), splitter->height() - 1);
    EXPECT_EQ(mWindow->GetSplitterPosition(), position);
    mWindow->ChooseTab(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(splitter->widget(1)->isVisible());
    EXPECT_EQ(mWindow->GetSplitterPosition(), position);
}

// Before, the summary losing focus while the window was deleted committed the pane's edits
// through its title field, which had been deleted already.
TEST_F(KMNavigatorWindowTest, DeletingTheWindowWhileTheSummaryHasFocusCommitsNothing) {
    Show();
    mWindow->GetWidget().activateWindow();
    QPlainTextEdit& summary = Bottom<KMNavScenePropertiesController>().GetSummaryView();
    summary.setFocus();
    ASSERT_TRUE(summary.hasFocus());
    const std::string title = mScript->GetScene(1).GetTitle();
    mWindow.reset();
    EXPECT_EQ(mScript->GetScene(1).GetTitle(), title);
}

TEST_F(KMNavigatorWindowTest, StayOnTopIsAWindowFlagKeptInThePreferences) {
    Show();
    Button("topmost").click();
    EXPECT_TRUE(mWindow->IsTopmost());
    EXPECT_TRUE(mWindow->IsVisible());
    bool topmost = false;
    KVPreferences().GetBool(KMNavigatorWindow::kTopmostPreference, topmost);
    EXPECT_TRUE(topmost);
    mWindow.reset();
    mWindow = std::make_unique<KMNavigatorWindow>();
    EXPECT_TRUE(mWindow->IsTopmost());
    mWindow->SetTopmost(false);
    EXPECT_FALSE(mWindow->IsTopmost());
}

TEST_F(KMNavigatorWindowTest, EscapeInAPanesEditorHidesTheWindow) {
    Show();
    mWindow->GetWidget().activateWindow();
    QLineEdit& title = Bottom<KMNavScenePropertiesController>().GetTitleField();
    title.setFocus();
    QTest::keyClick(&title, Qt::Key_Escape);
    EXPECT_FALSE(mWindow->IsVisible());
    bool visible = true;
    KVPreferences().GetBool(KVNavigatorWindow::kVisiblePreference, visible);
    EXPECT_FALSE(visible);
}

TEST_F(KMNavigatorWindowTest, TheScenePaneChangesTheScenesTitleColourAndSummary) {
    auto& pane = Bottom<KMNavScenePropertiesController>();
    EXPECT_EQ(pane.GetHeadingField().text().toStdString(), "EXT. PARK - NIGHT");
    pane.GetTitleField().setText("The chase");
    emit pane.GetTitleField().editingFinished();
    EXPECT_EQ(mScript->GetScene(1).GetTitle(), "The chase");
    const int green = KVColor::GetMenuColors().size() > 5 ? 5 : 1;
    pane.GetColorPopup().setCurrentIndex(green);
    emit pane.GetColorPopup().activated(green);
    EXPECT_EQ(mScript->GetScene(1).GetColor().GetColor(),
              KVColor::GetMenuColors()[static_cast<std::size_t>(green)]);
    pane.GetSummaryView().setPlainText("They run.");
    pane.CommitEdits();
    EXPECT_EQ(mScript->GetScene(1).GetSummary().GetText(), "They run.");
    // The table shows the new colour.
    KMDynamicTable* table = TopTable();
    table->Rebuild();
    EXPECT_EQ(
        table->GetCell(table->FindRowByUniqueId(1) >= 0 ? table->FindRowByUniqueId(1) : 1, "Color").text,
        KVColor::GetMenuColors()[static_cast<std::size_t>(green)].ToHexString());
}

TEST_F(KMNavigatorWindowTest, TheCastListAddsAndRemovesNonSpeakingCharacters) {
    auto& scenes = Bottom<KMNavScenePropertiesController>();
    KMNavCastListController& cast = scenes.GetCastList();
    // The cast list starts hidden.
    EXPECT_TRUE(scenes.IsCastListHidden());
    EXPECT_EQ(mEvents.front(), "ShowCharacterInfo");
    scenes.SetHideCastList(false);
    EXPECT_EQ(mEvents.back(), "HideCharacterInfo");
    cast.GetAddButton().click();
    QApplication::processEvents();
    ASSERT_EQ(mScript->GetScene(1).GetCastList().GetCount(), 1u);
    EXPECT_EQ(mScript->GetScene(1).GetCastList().GetMembers().front().name, "NEW CHARACTER");
    EXPECT_EQ(cast.GetTable().rowCount(), 1);
    EXPECT_EQ(cast.GetTable().item(0, 0)->text().toStdString(), "NEW CHARACTER");
    cast.SelectRow(0);
    cast.GetRemoveButton().click();
    EXPECT_EQ(mScript->GetScene(1).GetCastList().GetCount(), 0u);
    EXPECT_EQ(cast.GetTable().rowCount(), 0);
}

TEST_F(KMNavigatorWindowTest, ScriptNotesAreAddedAndRemovedFromTheTab) {
    mWindow->ChooseTab(1);
    auto* notes = dynamic_cast<KMNavScriptNoteNavigatorController*>(mWindow->GetTopPanel());
    ASSERT_NE(notes, nullptr);
    KVScriptNoteMgr& manager = mScript->GetText()->GetScriptNoteMgr();
    EXPECT_TRUE(notes->GetAddGeneralButton().isEnabled());
    EXPECT_FALSE(notes->GetRemoveButton().isEnabled());
    notes->GetAddGeneralButton().click();
    notes->GetAddInScriptButton().click();
    EXPECT_EQ(manager.GetNoteCount(), 2);
    EXPECT_EQ(notes->GetTable().GetRowCount(), 2);
    // The note added last is the current one: anchored, it can be removed or detached.
    EXPECT_TRUE(notes->GetRemoveButton().isEnabled());
    EXPECT_TRUE(notes->GetAnchorBox().isChecked());
    notes->GetAnchorBox().click();
    EXPECT_EQ(manager.GetNoteAnchor(mPane->GetCurrentScriptNote().first->id), -1);
    notes->GetRemoveButton().click();
    EXPECT_EQ(manager.GetNoteCount(), 1);
    EXPECT_EQ(notes->GetTable().GetRowCount(), 1);
    EXPECT_FALSE(notes->GetRemoveButton().isEnabled());
}

// The captions over the charts read ": Gender" with nothing before the colon, and ": " alone in a
// script without traits.
TEST_F(KMNavigatorWindowTest, TheChartCaptionsNameWhatTheyCountAndTheTraitsChosen) {
    mWindow->ChooseTab(2);
    auto& pane = Bottom<KMNavCharactersController>();
    struct Case {
        const char* trait1;
        const char* trait2;
        const char* attribute1;
        const char* characters;
        const char* dialogues;
        const char* scenes;
    };
    const Case cases[] = {
        {"", "", "", "Characters", "Dialogues", "Scenes"},
        {"Gender", "", "female", "Characters: Gender", "Dialogues: Gender",
         "Scenes with <b>1</b> or more characters who are <b>female</b>"},
        {"Gender", "Age", "", "Characters: Gender & Age", "Dialogues: Gender & Age", "Scenes"},
        {"Gender", "Gender", "", "Characters: Gender", "Dialogues: Gender", "Scenes"},
    };
    KVCharacterTraits& traits = *mScript->GetCharacterTraits();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.trait1) + "/" + c.trait2);
        for (const char* trait : {c.trait1, c.trait2})
            if (*trait) traits.AddTrait(trait);
        traits.SetCharacterTrait("female", "Gender", "ANNA");
        pane.RefreshControls();
        for (int index = 0; index < 2; ++index) {
            QComboBox& menu = pane.GetTraitMenu(index);
            menu.setCurrentIndex(menu.findText(index == 0 ? c.trait1 : c.trait2));
            pane.TraitChosen(index);
        }
        QComboBox& attributes = pane.GetAttributeMenu(0);
        attributes.setCurrentIndex(attributes.findText(c.attribute1));
        pane.AttributeChosen(0);
        EXPECT_EQ(pane.GetCaption(0).text().toStdString(), c.characters);
        EXPECT_EQ(pane.GetCaption(1).text().toStdString(), c.dialogues);
        EXPECT_EQ(pane.GetCaption(2).text().toStdString(), c.scenes);
    }
}

}  // namespace
