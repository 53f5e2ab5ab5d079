// The navigator's Qt window: the tabs swap both panels, the filter travels with them, the splitter
// keeps its place, the auxiliary and stay-on-top buttons, the CSV export through the Save As
// panel, Escape in the filter field and in a pane's editor, night mode, and the panes editing the
// script (a scene's title, colour and summary, the cast list, script notes), and the Scenes tab's
// lower pane rebuilt only when what it shows has changed.

#include "app/platform/Navigator/KMNavigatorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/Shell/KVAppCommandUpdater.h"
#include "app/Shell/KVAppMenuActions.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVNavigator.h"
#include "app/platform/Characters/KMCastListTableViewController.h"
#include "app/platform/Navigator/KMDynamicTable.h"
#include "app/platform/Navigator/KMDynamicTableModel.h"
#include "app/platform/Navigator/KMDynamicTableView.h"
#include "app/platform/Navigator/KMNavCastListPanel.h"
#include "app/platform/Navigator/KMNavCharactersPanel.h"
#include "app/platform/Navigator/KMNavScenePanel.h"
#include "app/platform/Navigator/KMNavScriptNotePanels.h"
#include "app/platform/Navigator/KMNavTablePanel.h"
#include "app/platform/Navigator/KMPieChartView.h"
#include "app/platform/Tagging/KMNavTagsPane.h"
#include "dialogs/Characters/KVReplaceCharacterDlg.h"
#include "navigator/Tables/KVDynamic.h"
#include "navigator/Window/KVNavigatorPreferences.h"
#include "navigator/Window/KVRebuildNavigator.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "platform/App/KMPlatform.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/UI/KMCommonDialogFactory.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVNavigatorTableDefaults.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tagging/Manager/KVTagManager.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVModalAnswer.h"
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
        for (const char* key : {KVNavigatorPreferences::kOpenTab, KVNavigatorPreferences::kSplitterPosition,
                                KMNavigatorWindow::kTopmostPreference, KVNavigatorPreferences::kVisible})
            preferences.RemoveValue(key);
        // Scripts get their parts (the tag manager among them) as the program's do.
        KVAppScriptPartsFactory::Install();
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
        KVAppScriptPartsFactory::Uninstall();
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

namespace {

// What the pane shows, read from its controls.
struct ShownPane {
    std::string heading, title, summary, arcBeat;
    int color = -1;
    std::vector<std::string> cast;
    int castRow = -1;
    bool titleEnabled = false, addEnabled = false, removeEnabled = false;
    bool operator==(const ShownPane&) const = default;
};

void PrintTo(const ShownPane& shown, std::ostream* out) {
    *out << "heading '" << shown.heading << "' title '" << shown.title << "' summary '" << shown.summary
         << "' colour " << shown.color << " enabled " << shown.titleEnabled << " cast [";
    for (const std::string& name : shown.cast) *out << name << ";";
    *out << "] row " << shown.castRow << " arc '" << shown.arcBeat << "' add " << shown.addEnabled
         << " remove " << shown.removeEnabled;
}

ShownPane Read(const KMNavScenePropertiesController& pane) {
    ShownPane shown;
    shown.heading = pane.GetHeadingField().text().toStdString();
    shown.title = pane.GetTitleField().text().toStdString();
    shown.summary = pane.GetSummaryView().toPlainText().toStdString();
    shown.color = pane.GetColorPopup().currentIndex();
    shown.titleEnabled = pane.GetTitleField().isEnabled();
    KMNavCastListController& cast = pane.GetCastList();
    for (int row = 0; row < cast.GetTableModel().rowCount(); ++row)
        shown.cast.push_back(cast.GetTableModel().NameAtRow(row));
    shown.castRow = cast.GetSelectedRow();
    shown.arcBeat = cast.GetArcBeatView().toPlainText().toStdString();
    shown.addEnabled = cast.GetAddButton().isEnabled();
    shown.removeEnabled = cast.GetRemoveButton().isEnabled();
    return shown;
}

}  // namespace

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
        {3, "Tags", "Tags", "tagsView", true, "Turn tags mode on/off"},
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

// Before, the Tags tab showed the tags pane alone, in the upper half, and no tags table.
TEST_F(KMNavigatorWindowTest, TheTagsTabShowsTheTagsTableAboveTheTagsPane) {
    ASSERT_NE(mScript->GetTagManager(), nullptr);
    KVTagManager& tags = *mScript->GetTagManager();
    const KVUUID props = tags.AddCategoryWithNewId("Props", KVFontDesc());
    // "Rain." in the park.
    tags.AddTag(tags.AddDefinitionWithNewId("rain", props), {Offset(1) + 18, Offset(1) + 22}, false);
    Show();
    mWindow->ChooseTab(3);
    QCoreApplication::processEvents();
    KMDynamicTable* table = TopTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetName(), "Tags");
    EXPECT_TRUE(table->GetView().isVisible());
    // One row per scene, with the scene's tags.
    ASSERT_EQ(table->GetRowCount(), 3);
    ASSERT_TRUE(table->IsColumnShown("Tags"));
    std::vector<std::string> tagged;
    for (int row = 0; row < table->GetRowCount(); ++row)
        tagged.push_back(table->GetCell(row, "Location").text + ":" + table->GetCell(row, "Tags").text);
    std::sort(tagged.begin(), tagged.end());
    EXPECT_EQ(tagged, (std::vector<std::string>{"CAR:", "HOUSE:", "PARK:rain"}));
    auto* pane = dynamic_cast<KMNavTagsPane*>(mWindow->GetLowerView());
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_GT(pane->height(), 0);
    EXPECT_GT(mWindow->GetUpperView()->height(), 0);
    mWindow->ChooseTab(0);
}

// Before, leaving the Characters tab saved its unchanged columns and marked the script modified.
TEST_F(KMNavigatorWindowTest, SwitchingTabsLeavesTheScriptUnmodified) {
    ScriptTesting::SCNotificationRecorder recorder({KVScript::kDocModified});
    for (int segment : {2, 0, 3, 1, 2, 3, 0}) mWindow->ChooseTab(segment);
    EXPECT_EQ(recorder.Count(KVScript::kDocModified), 0);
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
    KVPreferences().GetInt(KVNavigatorPreferences::kSplitterPosition, saved);
    EXPECT_EQ(saved, position);
    // The lower pane keeps its least height.
    EXPECT_GE(mWindow->GetLowerView()->minimumHeight(), KMNavigatorWindow::kMinimumLowerHeight);
    EXPECT_EQ(mWindow->GetWidget().minimumSize(), QSize(350, 358));
}

// Making the window stored its first panel's unplaced divider over the stored position before it
// read it: the writer's divider never came back, and every launch wrote the settings file.
TEST_F(KMNavigatorWindowTest, MakingTheWindowLeavesTheStoredSplitterPositionAsItIs) {
    mWindow.reset();
    KVPreferences().SetInt(KVNavigatorPreferences::kSplitterPosition, 300);
    mWindow = std::make_unique<KMNavigatorWindow>();
    std::int32_t stored = -1;
    KVPreferences().GetInt(KVNavigatorPreferences::kSplitterPosition, stored);
    EXPECT_EQ(stored, 300);
}

// The Tags tab shows both halves; the divider stays where it was on every tab.
TEST_F(KMNavigatorWindowTest, TheTagsTabKeepsTheDividerOfTheOtherTabs) {
    Show();
    mWindow->SetSplitterPosition(260);
    const int position = mWindow->GetSplitterPosition();
    const QSplitter* splitter = mWindow->GetWidget().findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    mWindow->ChooseTab(3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(splitter->widget(1)->isVisible());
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
    KVPreferences().GetBool(KVNavigatorPreferences::kVisible, visible);
    EXPECT_FALSE(visible);
}

// Before, Escape in the filter field hid the whole window and left the filter as it was.
TEST_F(KMNavigatorWindowTest, EscapeInTheFilterFieldClearsTheFilterAndKeepsTheWindow) {
    Show();
    mWindow->GetWidget().activateWindow();
    auto& search = *mWindow->GetWidget().findChild<QLineEdit*>("search");
    search.setFocus();
    QTest::keyClicks(&search, "park");
    ASSERT_EQ(TopTable()->GetRowCount(), 1);
    QTest::keyClick(&search, Qt::Key_Escape);
    EXPECT_TRUE(mWindow->IsVisible());
    EXPECT_TRUE(search.text().isEmpty());
    EXPECT_EQ(TopTable()->GetFilter(), "");
    EXPECT_EQ(TopTable()->GetRowCount(), 3);
}

// Before, the navigator kept its light colours in night mode.
TEST_F(KMNavigatorWindowTest, TheWindowFollowsNightMode) {
    const bool night = KVAppPrefs::IsNightMode();
    const QColor light = mWindow->GetWidget().palette().color(QPalette::Window);
    KVAppPrefs::SetNightMode(true);
    EXPECT_TRUE(mWindow->IsNightAppearance());
    const QColor dark = mWindow->GetWidget().palette().color(QPalette::Window);
    EXPECT_LT(dark.lightness(), 100);
    EXPECT_LT(TopTable()->GetView().palette().color(QPalette::Base).lightness(), 100);
    KVAppPrefs::SetNightMode(false);
    EXPECT_FALSE(mWindow->IsNightAppearance());
    EXPECT_EQ(mWindow->GetWidget().palette().color(QPalette::Window), light);
    KVAppPrefs::SetNightMode(night);
}

// The CSV button asks where to save with the program's Save As panel. Before, no panel stood behind
// it: every press failed with "Error Exporting to CSV" and wrote nothing.
class KMNavigatorExportTest : public KMNavigatorWindowTest {
protected:
    void SetUp() override {
        // The program's own files, streams and panels, installed first: the script the base
        // fixture makes may be the first user of the string resources, which read their files
        // through the streams.
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
        KMCommonDialogFactory::Install();
        KMNavigatorWindowTest::SetUp();
        mPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message + ": " + request.informativeText);
            return KVDialogUtils::kNotShown;
        });
    }
    void TearDown() override {
        KVDialogUtils::SetPresenter(mPresenter);
        KMNavigatorWindowTest::TearDown();
    }
    // Presses the CSV button with the panel answered by `answer`; the name it proposed.
    std::string PressExport(const std::function<void(QFileDialog&)>& answer) {
        std::string proposed;
        const QPointer<QTimer> waiting = kvtest::AnswerNextModal<QFileDialog>([&](QFileDialog& panel) {
            proposed = panel.findChild<QLineEdit*>("fileNameEdit")->text().toStdString();
            answer(panel);
        });
        Button("auxiliary").click();
        kvtest::CancelAnswer(waiting);
        return proposed;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    KVDialogUtils::Presenter mPresenter;
    std::vector<std::string> mAlerts;
    kvtest::TempDir mFolder;
};

TEST_F(KMNavigatorExportTest, TheChosenFileGetsTheTableWithoutAFinalLineFeed) {
    // Two speakers, so that the characters table has rows.
    ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                             {"ANNA", C},
                                             {"Hello.", D},
                                             {"EXT. PARK - NIGHT", SH},
                                             {"BEN", C},
                                             {"Rain.", D},
                                             {"INT. CAR - DAY", SH},
                                             {"Cars.", A}});
    mScript->ScriptChanged();
    struct Case {
        int segment;
        const char* proposed;
        const char* firstKey;
    };
    for (const Case& c :
         {Case{0, "Untitled Scenes.csv", "\"Order\""}, Case{2, "Untitled Characters Traits.csv", "\""}}) {
        SCOPED_TRACE(c.proposed);
        mWindow->ChooseTab(c.segment);
        ASSERT_TRUE(Button("auxiliary").isEnabled());
        const std::filesystem::path path = mFolder.Path() / (std::to_string(c.segment) + ".csv");
        const std::string proposed = PressExport([&](QFileDialog& panel) {
            panel.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path.string()));
            QMetaObject::invokeMethod(&panel, "accept");
        });
        EXPECT_EQ(proposed, c.proposed);
        EXPECT_TRUE(mAlerts.empty()) << mAlerts.front();
        const std::string text = Read(path);
        ASSERT_GT(text.size(), 3u);
        EXPECT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
        EXPECT_EQ(text.substr(3, std::string(c.firstKey).size()), c.firstKey);
        EXPECT_NE(text.back(), '\n');
        // A heading line and one line per row shown.
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        EXPECT_EQ(lines, TopTable()->GetRowCount() + 1);
    }
    // The scenes' rows, each scene's heading parts among its fields.
    const std::string scenes = Read(mFolder.Path() / "0.csv");
    EXPECT_NE(scenes.find("\"PARK\""), std::string::npos) << scenes;
}

TEST_F(KMNavigatorExportTest, ACancelledPanelWritesNothingAndShowsNoError) {
    const std::string proposed = PressExport([](QFileDialog& panel) { panel.reject(); });
    EXPECT_EQ(proposed, "Untitled Scenes.csv");
    EXPECT_TRUE(mAlerts.empty()) << mAlerts.front();
    EXPECT_TRUE(std::filesystem::is_empty(mFolder.Path()));
    // A cancel is no failure.
    const QPointer<QTimer> waiting =
        kvtest::AnswerNextModal<QFileDialog>([](QFileDialog& panel) { panel.reject(); });
    EXPECT_EQ(TopTable()->Export(), std::make_pair(true, std::string("Canceled export to CSV")));
    kvtest::CancelAnswer(waiting);
}

// The View menu's commands act on the process's navigator, the window the program installs. Before,
// nothing ran them. Run in a process of its own: the navigator is made once a process.
// Runs the tab commands and the toggle on the program's navigator; 0 when each did as it should.
int RunViewMenuCommands() {
    KMNavigatorWindow::Install();
    KVAppMenuActions actions;
    std::string failures;
    const auto expect = [&](bool ok, const std::string& what) {
        if (!ok) failures += what + "; ";
    };
    struct Case {
        std::int32_t id;
        bool visibleBefore;
        const char* tab;
    };
    const Case cases[] = {{KVAppCommandUpdater::kShowCharactersNavigator, false, "Characters"},
                          {KVAppCommandUpdater::kShowTagsNavigator, true, "Tags"},
                          {KVAppCommandUpdater::kShowScriptNotesNavigator, false, "ScriptNotes"},
                          {KVAppCommandUpdater::kShowScenesNavigator, true, "Scenes"}};
    KVNavigator& navigator = KVNavigator::GetNavigator();
    for (const Case& c : cases) {
        if (c.visibleBefore)
            navigator.ShowWindow();
        else
            navigator.HideWindow();
        expect(actions.RunNavigatorTabCommand(c.id), std::string("ran ") + c.tab);
        const KVNavigatorWindow* window = KVNavigatorSingleton::TryGetNavigatorWindow();
        expect(window && window->IsVisible(), std::string("shown for ") + c.tab);
        expect(window && window->GetCurrentTab() == c.tab, std::string("on the tab ") + c.tab);
    }
    expect(!actions.RunNavigatorTabCommand(KVAppCommandUpdater::kShowHideNavigator), "only the tabs");
    // The show and hide item: twice leaves the window as it was.
    actions.ToggleNavigator();
    expect(!navigator.IsWindowVisible(), "hidden by the toggle");
    actions.ToggleNavigator();
    expect(navigator.IsWindowVisible(), "shown again by the toggle");
    navigator.DeleteWindow();
    if (!failures.empty()) std::fprintf(stderr, "%s\n", failures.c_str());
    return failures.empty() ? 0 : 1;
}

using KMNavigatorWindowDeathTest = KMNavigatorWindowTest;
TEST_F(KMNavigatorWindowDeathTest, TheViewMenuCommandsOpenTheProgramsNavigatorOnEachTab) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    mWindow.reset();
    EXPECT_EXIT(std::exit(RunViewMenuCommands()), ::testing::ExitedWithCode(0), "");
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
    // The cast list table shows the scene's cast.
    KMCastListTableViewController& table = cast.GetTableModel();
    EXPECT_EQ(cast.GetTable().model(), &table);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.NameAtRow(0), "NEW CHARACTER");
    EXPECT_FALSE(table.SupportsDragAndDrop());
    cast.SelectRow(0);
    cast.GetRemoveButton().click();
    EXPECT_EQ(mScript->GetScene(1).GetCastList().GetCount(), 0u);
    EXPECT_EQ(table.rowCount(), 0);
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

// With the traits a new script is made with, the pane chooses the first and its charts count the
// characters and speeches the characters table gathered.
TEST_F(KMNavigatorWindowTest, TheChartsOfANewScriptCountItsSpeakingCharactersUnderItsFirstTrait) {
    mScript->GetCharacterTraits()->AddTraitsFromColumns(KVNavigatorTableDefaults::CharacterColumns());
    ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                             {"ANNA", C},
                                             {"Hello.", D},
                                             {"BOB", C},
                                             {"Hi.", D},
                                             {"ANNA", C},
                                             {"Bye.", D}});
    mScript->ScriptChanged();
    mWindow->ChooseTab(2);
    Show();
    TopTable()->Rebuild();
    QApplication::processEvents();
    auto& pane = Bottom<KMNavCharactersController>();
    EXPECT_EQ(pane.GetTraitMenu(0).count(), 7);
    EXPECT_EQ(pane.GetTraitMenu(0).currentText().toStdString(), "Age");
    const KMPieChartView::Rings& characters = pane.GetChart(0).GetValues();
    ASSERT_FALSE(characters.empty());
    ASSERT_FALSE(characters[0].empty());
    EXPECT_EQ(characters[0][0].value, 2.0) << "two characters, neither given an age";
    const KMPieChartView::Rings& dialogues = pane.GetChart(1).GetValues();
    ASSERT_FALSE(dialogues.empty());
    ASSERT_FALSE(dialogues[0].empty());
    EXPECT_EQ(dialogues[0][0].value, 3.0) << "three speeches";
}

// The characters table on screen shows a renamed character under the new name once the rename's
// changes reach the navigator through the program's rebuilder, the active document staying the
// same, rename after rename.
TEST_F(KMNavigatorWindowTest, TheCharactersTableOnScreenTakesARenamedCharactersNewName) {
    ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                             {"Rain.", A},
                                             {"EXT. PARK - NIGHT", SH},
                                             {"ANNA", C},
                                             {"Hello.", D},
                                             {"BOB", C},
                                             {"Hi, Anna.", D}});
    mScript->ScriptChanged();
    mWindow->ChooseTab(2);
    Show();
    TopTable()->Rebuild();
    QApplication::processEvents();
    const auto names = [this] {
        std::vector<std::string> shown;
        const QAbstractItemModel& model = TopTable()->GetModel();
        const int column = TopTable()->DisplayColumn(TopTable()->GetColumnIndex("Character"));
        for (int row = 0; row < model.rowCount(); ++row)
            shown.push_back(model.data(model.index(row, column)).toString().toStdString());
        return shown;
    };
    ASSERT_EQ(names(), (std::vector<std::string>{"ANNA", "BOB"}));
    // The program's rebuilder, which hands the script's changes to the navigator.
    struct Rebuilder {
        Rebuilder() { KVRebuildNavigator::KeepShared(); }
        ~Rebuilder() { KVRebuildNavigator::ReleaseShared(); }
    } rebuilder;
    for (const auto& [from, to, shown] :
         {std::tuple{"ANNA", "Annabel", "ANNABEL"}, {"ANNABEL", "Annie", "ANNIE"}, {"ANNIE", "Ann", "ANN"}}) {
        KVReplaceCharacterDlg rename(mScript.get());
        ASSERT_EQ(rename.Confirm(from, to, {}), KVReplaceCharacterDlg::Outcome::kReplaced) << to;
        // The navigator rebuilds on its own timer, and the script's deferred posts go out on the
        // notification centre's (run here, as the centre of this test process was made before
        // the Qt timers were installed); what it shows is waited for, not timed.
        const std::vector<std::string> expected{shown, "BOB"};
        for (int i = 0; i < 200 && names() != expected; ++i) {
            KVNotificationCenter::GetInstance().Perform();
            QTest::qWait(10);
        }
        EXPECT_EQ(names(), expected);
    }
}

}  // namespace

TEST_F(KMNavigatorWindowTest, TheScenePaneRebuildsOnlyWhatChangedAndShowsWhatAFreshPaneShows) {
    Show();
    KMNavScenePropertiesController& pane = Bottom<KMNavScenePropertiesController>();
    pane.SetHideCastList(false);
    // A fresh pane over the same script pane.
    const auto fresh = [&] {
        KMNavScenePropertiesController made;
        made.PaneActivated(mPane.get());
        made.ScriptChanged();
        return Read(made);
    };
    ASSERT_EQ(Read(pane), fresh());
    // Random edits in and out of the current scene, each followed by the notifications of a key
    // (three seeds, one after the other on the same pane).
    std::mt19937 random;
    for (int step = 0; step < 120; ++step) {
        if (step % 40 == 0) random.seed(static_cast<unsigned>(step / 40 + 1));
        const int scene = static_cast<int>(random() % 3);
        const KVScene edited = mScript->GetScene(scene);
        const std::string tag = std::to_string(step);
        switch (random() % 4) {
            case 0:
                edited.SetTitle("Title " + tag);
                break;
            case 1:
                edited.AddCastMember("EXTRA " + tag, KVAttributedString(), false);
                break;
            case 2:
                edited.SetSummary(KVAttributedString("Summary " + tag, {}));
                break;
            default:
                break;  // a key that changes nothing the pane shows
        }
        const int fieldsBefore = pane.GetRebuildCount();
        const int castBefore = pane.GetCastList().GetRebuildCount();
        KVNotificationCenter& center = KVNotificationCenter::GetInstance();
        center.PostNotification("Buffered Text Changed Message", mScript->GetSubjectSender());
        center.PostNotification("Buffered Selection Change Message",
                                static_cast<KVDisplayPane*>(mPane.get()));
        center.PostNotification("Buffered Script Changed Message", mScript->GetSubjectSender());
        QApplication::processEvents();
        const int fields = pane.GetRebuildCount() - fieldsBefore;
        const int cast = pane.GetCastList().GetRebuildCount() - castBefore;
        EXPECT_LE(fields, 1) << "step " << step;
        EXPECT_LE(cast, 1) << "step " << step;
        if (scene != mPane->GetCurrentScene().first) {
            EXPECT_EQ(fields + cast, 0) << "step " << step;
        }
        EXPECT_EQ(Read(pane), fresh()) << "step " << step;
    }
}
