// The script window's menu bar with real windows: its menus and items, their validation through
// the responder chain of the focused text view (an item nobody enables stays disabled, the zoom
// steps checked as the zoom says), the commands its items run, and the close questions a quit
// asks.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/Document/KVDocument.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "app/Shell/KVAppCommandUpdater.h"
#include "app/SplitView/KVSplitView.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSaveChangesPrompt.h"
#include "app/platform/Shell/KMKorvelApplication.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptCommandMenus.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Document/KVSPDocument.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

using Show = KMKorvelDocument::Show;
using Answer = KMSaveChangesPrompt::Answer;

// Answers every close question as told and counts them.
class AnsweringPrompt : public KMSaveChangesPrompt {
public:
    explicit AnsweringPrompt(Answer answer) : mAnswer(answer) {}
    // The name is recorded before the fixed answer goes back, so asked holds one entry per
    // question, in the order asked, whatever the answer was.
    Answer AskToSave(const std::string& name) override {
        asked.push_back(name);
        return mAnswer;
    }
    // The override has to exist for the class to be instantiated, but a failed save leaves no
    // trace here: it adds nothing to asked.
    void ReportSaveFailed(const std::string&) override {}

    // Tests compare this whole vector, so a surplus question fails them just as a missing one or a
    // wrong name does.
    std::vector<std::string> asked;

private:
    Answer mAnswer;
};

class KMScriptMenuBarTest : public ::testing::Test {
protected:
    // Runs after each test, including those that installed no prompt, and before the fixture's
    // members are destroyed, so mEnvironment still exists when the instance is reset.
    void TearDown() override { KMSaveChangesPrompt::SetInstance(nullptr); }

    // A new script in a shown, active window with the focus in its text.
    static KMScriptWindowController& OpenActive() { return apptest::OpenActiveScriptWindow(); }
    // Returns a reference so that callers can chain calls on it. An unknown id records a failure
    // through EXPECT, since ASSERT cannot be used in a function that returns a value, and mMissing
    // then stands in for the item. A default QAction is enabled, unchecked and untitled, so later
    // checks on it may pass, but the test has already failed.
    QAction& ItemOf(const KMScriptWindowController& controller, std::int32_t id) {
        QAction* item = KMScriptMenuBar::FindItem(controller.GetMenuBar(), id);
        EXPECT_NE(nullptr, item) << id;
        return item ? *item : mMissing;
    }
    // Ownership moves into SetInstance, so the reference is taken from the pointer first; after
    // the move, owned is null. The reference is good only as long as the installed prompt lives,
    // which is why a test that installs a second one must use the new reference.
    AnsweringPrompt& InstallPrompt(Answer answer) {
        auto owned = std::make_unique<AnsweringPrompt>(answer);
        AnsweringPrompt& prompt = *owned;
        KMSaveChangesPrompt::SetInstance(std::move(owned));
        return prompt;
    }

    apptest::DocumentEnvironment mEnvironment;
    KMCommandValidation mValidation;  // no application validator: the window's chain only
    QAction mMissing;
};

// Compares ids as ordered vectors: adding, dropping or moving a direct item of a listed menu means
// changing the table here too.
TEST_F(KMScriptMenuBarTest, TheMenusCarryTheirTagsAndTheItemsTheirCommandIds) {
    KMScriptWindowController& controller = OpenActive();
    const QMenuBar& bar = controller.GetMenuBar();
    struct Case {
        int tag;
        const char* title;
        std::vector<std::int32_t> ids;
    };
    for (const Case& c :
         {Case{KMMenuTag::kFile,
               "File",
               {1, 8, 2, 3, 5, 6, 416, 1009, 1011, 1004, 1007, 1005, 1103, 2900, 1010, 1006, 9, 4}},
          Case{KMMenuTag::kEdit, "Edit", {11, 28, 12, 13, 14, 16, 1400, 1401, 1402, 1404, 1406, 1410, 1776}},
          Case{KMMenuTag::kView,
               "View",
               {7102, 50309, 50308, 7103, 1703, 1705, 7101, 1441, 1439, 2855, 50305, 50304, 50306, 50307,
                13119, 13120, 1300, 2702}},
          Case{KMMenuTag::kInsert, "Insert", {2400, 2405, 1211, 2800, 2801}},
          Case{KMMenuTag::kScript, "Script", {2402, 1203, 1204, 1201, 2700, 2701, 1516, 1308, 2207, 2208}},
          Case{KMMenuTag::kProduction,
               "Production",
               {2202, 2200, 2201, 2209, 1202, 2500, 2501, 2502, 2503, 2504, 2505, 2506, 2507, 1514}},
          Case{KMMenuTag::kHelp,
               "Help",
               {1650, 1656, 1753, 1754, 1661, 1652, 1657, 1663, 1785, 1786, 1784}}}) {
        QMenu* menu = KMScriptMenuBar::FindMenu(bar, c.tag);
        ASSERT_NE(nullptr, menu) << c.tag;
        EXPECT_EQ(QString::fromLatin1(c.title), KMMenuMnemonics::Plain(menu->title()));
        std::vector<std::int32_t> ids;
        // Separators and submenu entries are skipped, so only a menu's direct commands are
        // compared; the steps 13121 to 13129 are therefore absent from the View list and are
        // looked up by id below. An item without data would give 0 and break the comparison.
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && !action->menu()) ids.push_back(action->data().toInt());
        EXPECT_EQ(c.ids, ids) << c.title;
    }
    // Format is checked for presence only; its ids are not compared.
    EXPECT_NE(nullptr, KMScriptMenuBar::FindMenu(bar, KMMenuTag::kFormat));
    // The expected titles come from KVZoomSteps instead of literals, so the menu is held to the
    // same labels as the zoom table.
    for (std::int32_t id = 13121; id <= 13129; ++id)
        EXPECT_EQ(QString::fromStdString(KVZoomSteps::CommandLabel(id)),
                  KMMenuMnemonics::Plain(ItemOf(controller, id).text()))
            << id;
}

// Before, no menu item and no key showed the navigator or opened it on one of its tabs.
TEST_F(KMScriptMenuBarTest, TheViewMenuShowsTheNavigatorAndOpensItOnEachTabWithTheirKeys) {
    KMScriptWindowController& controller = OpenActive();
    QMenu& view = *KMScriptMenuBar::FindMenu(controller.GetMenuBar(), KMMenuTag::kView);
    const QList<QAction*> items = view.actions();
    // Found by command id, not by position, so items may be added above it. Only the submenu's
    // place right after it is fixed.
    const auto toggle = std::find_if(items.begin(), items.end(), [](const QAction* item) {
        return item->data().toInt() == KVAppCommandUpdater::kShowHideNavigator;
    });
    ASSERT_NE(toggle, items.end());
    EXPECT_EQ(KMMenuMnemonics::Plain((*toggle)->text()), QStringLiteral("Show Navigator"));
    EXPECT_EQ((*toggle)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
    // The tabs' submenu follows the item.
    ASSERT_NE(toggle + 1, items.end());
    // For a plain item menu() is null, so the check that follows must stop the test before tabs is
    // used.
    QMenu* tabs = (*(toggle + 1))->menu();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(KMMenuMnemonics::Plain(tabs->title()), QStringLiteral("Navigator"));
    struct Case {
        std::int32_t id;
        const char* title;
        const char* keys;
    };
    const Case cases[] = {{KVAppCommandUpdater::kShowScenesNavigator, "Scenes", "Ctrl+Alt+S"},
                          {KVAppCommandUpdater::kShowScriptNotesNavigator, "Script Notes", "Ctrl+Alt+N"},
                          {KVAppCommandUpdater::kShowCharactersNavigator, "Characters", "Ctrl+Alt+C"},
                          {KVAppCommandUpdater::kShowTagsNavigator, "Tags", "Ctrl+Alt+G"}};
    // Must be fatal: the loop below indexes the actions by the table's length. A separator among
    // the tabs would count as well and fail here.
    ASSERT_EQ(tabs->actions().size(), static_cast<qsizetype>(std::size(cases)));
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const QAction& item = *tabs->actions()[static_cast<qsizetype>(index)];
        EXPECT_EQ(item.data().toInt(), cases[index].id);
        EXPECT_EQ(KMMenuMnemonics::Plain(item.text()), QLatin1String(cases[index].title));
        EXPECT_EQ(item.shortcut(), QKeySequence(QLatin1String(cases[index].keys))) << cases[index].title;
    }
    // Every key is the items' own: no other item of the bar has it.
    std::vector<QKeySequence> keys;
    // A std::function, because the lambda calls itself and needs a name to capture. That capture
    // is by reference, as is keys, so it must not outlive this test body.
    const std::function<void(const QMenu&)> collect = [&](const QMenu& menu) {
        for (const QAction* item : menu.actions()) {
            if (item->menu()) collect(*item->menu());
            if (!item->shortcut().isEmpty()) keys.push_back(item->shortcut());
        }
    };
    for (const QAction* menu : controller.GetMenuBar().actions())
        if (menu->menu()) collect(*menu->menu());
    // Exactly one is expected: 0 means the key is missing, and 2 means a clash, which Qt treats as
    // ambiguous, so that neither item is triggered.
    for (const char* own : {"Ctrl+Shift+N", "Ctrl+Alt+S", "Ctrl+Alt+N", "Ctrl+Alt+C", "Ctrl+Alt+G"})
        EXPECT_EQ(std::count(keys.begin(), keys.end(), QKeySequence(QLatin1String(own))), 1) << own;
}

// Before, the window's items started enabled and the window's own commands reached no validator.
TEST_F(KMScriptMenuBarTest, ItemsAreEnabledOnlyByTheirValidators) {
    KMScriptWindowController& controller = OpenActive();
    QMenu& file = *KMScriptMenuBar::FindMenu(controller.GetMenuBar(), KMMenuTag::kFile);
    // An item made by addAction starts enabled, unlike the menu bar's own. Finding it disabled
    // below therefore shows that validation turned it off, not that it was left as built. The menu
    // owns the action, so nothing here deletes it.
    QAction* unanswered = file.addAction(QStringLiteral("Scene Report"));
    unanswered->setData(2600);
    // Built disabled: nothing has validated yet.
    EXPECT_FALSE(ItemOf(controller, KMScriptMenuBar::kCloseCommand).isEnabled());
    mValidation.ValidateMenuBar(controller.GetMenuBar());
    struct Case {
        std::int32_t id;
        bool enabled;
    };
    for (const Case& c :
         {Case{KMScriptMenuBar::kCloseCommand, true}, Case{KVDocument::kSaveCommand, true},
          Case{KVDocument::kSaveAsCommand, true}, Case{KMScriptMenuBar::kUndoCommand, false},
          Case{KMScriptMenuBar::kRedoCommand, false}, Case{50305, true}, Case{50304, true},
          Case{50307, false}, Case{7102, true}, Case{13121, true}, Case{13119, true}, Case{13120, true}}) {
        EXPECT_EQ(c.enabled, ItemOf(controller, c.id).isEnabled()) << c.id;
    }
    EXPECT_FALSE(unanswered->isEnabled());
    // Without the application at the end of the chain, its commands stay disabled.
    EXPECT_FALSE(ItemOf(controller, KVAppCommandUpdater::kNewDocument).isEnabled());
    EXPECT_FALSE(ItemOf(controller, KVAppCommandUpdater::kOpenDocument).isEnabled());
}

// Walks through every zoom level and checks three things at each: the pane's level, the single
// check mark and the availability of the two zoom commands.
TEST_F(KMScriptMenuBarTest, TheZoomStepsAreCheckedAsTheZoomSays) {
    KMScriptWindowController& controller = OpenActive();
    KMFolioTextPP& pane = *controller.GetTextView()->GetDisplayPane();
    for (std::size_t index = 0; index < KVZoomSteps::kLevels.size(); ++index) {
        const auto chosen = static_cast<std::int32_t>(KVZoomSteps::kFirstStepCommand + index);
        // Sent to the controller directly, not through the item, so the choice works without a
        // prior validation. The items are read only after ValidateMenuBar has run for the new
        // level.
        controller.PerformCommand(chosen);
        EXPECT_EQ(KVZoomSteps::kLevels[index], pane.GetZoomLevel());
        mValidation.ValidateMenuBar(controller.GetMenuBar());
        // Comparing id == chosen covers both sides: the chosen step must be checked and each other
        // step in the range unchecked, so a mark left from the previous round fails.
        for (std::int32_t id = 13121; id <= 13129; ++id)
            EXPECT_EQ(id == chosen, ItemOf(controller, id).isChecked()) << chosen << " " << id;
        // At either end the step beyond it is unavailable.
        EXPECT_EQ(index + 1 < KVZoomSteps::kLevels.size(),
                  ItemOf(controller, KVZoomSteps::kZoomInCommand).isEnabled());
        // At index 0 the condition is false, so zooming out must be disabled; from index 1 on it
        // must be enabled.
        EXPECT_EQ(index > 0, ItemOf(controller, KVZoomSteps::kZoomOutCommand).isEnabled());
    }
}

// QAction::trigger does nothing on a disabled action. As the items are built disabled, validation
// has to come before the first trigger, or even the allowed commands would not run.
TEST_F(KMScriptMenuBarTest, ChoosingAnEnabledItemRunsItsCommandAndADisabledOneNothing) {
    KMScriptWindowController& controller = OpenActive();
    KVSplitView& split = *controller.GetSplitView();
    mValidation.ValidateMenuBar(controller.GetMenuBar());
    // Swap is disabled while the window shows one panel: choosing it does nothing.
    ItemOf(controller, 50307).trigger();
    EXPECT_FALSE(split.IsSplit());
    ItemOf(controller, 50305).trigger();
    EXPECT_TRUE(split.IsSplit());
    // Splitting changes which commands apply, so the bar is validated again before 50307 is read
    // and 50306 is triggered.
    mValidation.ValidateMenuBar(controller.GetMenuBar());
    EXPECT_TRUE(ItemOf(controller, 50307).isEnabled());
    ItemOf(controller, 50306).trigger();
    EXPECT_FALSE(split.IsSplit());
    ItemOf(controller, KVZoomSteps::kZoomInCommand).trigger();
    // The expected level is the step after 1000, so this also relies on a new window opening at
    // 1000.
    EXPECT_EQ(KVZoomSteps::NextLevel(1000), controller.GetTextView()->GetDisplayPane()->GetZoomLevel());
}

// Before, the ruler and the alternates could be shown or hidden only from code: no item ran them.
TEST_F(KMScriptMenuBarTest, TheRulerAndAlternatesItemsToggleAndRetitle) {
    KMScriptWindowController& controller = OpenActive();
    struct Case {
        std::int32_t id;
        const char* shown;
        const char* hidden;
    };
    for (const Case& c : {Case{1300, "Hide Ruler", "Show Ruler"}, Case{2702, "Hide Alts.", "Show Alts."}}) {
        // Needed before the first look: the ASSERT below expects an enabled item, and items are
        // built disabled.
        mValidation.ValidateMenuBar(controller.GetMenuBar());
        QAction& item = ItemOf(controller, c.id);
        ASSERT_TRUE(item.isEnabled()) << c.id;
        // Either starting title is accepted, so the test does not depend on whether the ruler or
        // the alternates are shown at first.
        const QString before = KMMenuMnemonics::Plain(item.text());
        ASSERT_TRUE(before == QLatin1String(c.shown) || before == QLatin1String(c.hidden))
            << before.toStdString();
        // Two rounds go there and back: an item that starts as "Hide Ruler" must read "Show Ruler"
        // after the first and "Hide Ruler" again after the second.
        for (int round = 0; round < 2; ++round) {
            const QString was = KMMenuMnemonics::Plain(item.text());
            item.trigger();
            mValidation.ValidateMenuBar(controller.GetMenuBar());
            const QString now = KMMenuMnemonics::Plain(item.text());
            EXPECT_EQ(was == QLatin1String(c.shown) ? QLatin1String(c.hidden) : QLatin1String(c.shown), now)
                << c.id << " round " << round;
        }
    }
}

// Before, a quit closed every window and quit even when the writer cancelled a close question.
TEST_F(KMScriptMenuBarTest, QuittingAsksEachModifiedWindowAndCancelStopsIt) {
    struct Case {
        Answer answer;
        bool closed;
    };
    for (const Case& c : {Case{Answer::kCancel, false}, Case{Answer::kDontSave, true}}) {
        // A new prompt for each round, so asked starts empty and the count is not carried over
        // from the cancelled quit.
        AnsweringPrompt& prompt = InstallPrompt(c.answer);
        // The opening order matters: the unmodified script comes second and is thus the front
        // window. In the cancel round its closing shows that windows handled before the cancelled
        // question are really closed.
        KMScriptWindowController& modified = OpenActive();
        KMScriptWindowController& unmodified = OpenActive();
        modified.GetKVSPDocument()->SetModified(true);
        EXPECT_EQ(c.closed, KMKorvelApplication::CloseDocumentWindows());
        EXPECT_EQ(std::vector<std::string>{"Untitled Screenplay"}, prompt.asked);
        KMDocumentController& documents = KMDocumentController::GetShared();
        // The unmodified front window closes first; the cancelled one stays open.
        EXPECT_EQ(c.closed ? 0u : 1u, documents.GetDocuments().size());
        if (!c.closed) {
            EXPECT_TRUE(modified.GetWindow()->isVisible());
            // The installed prompt still answers kCancel, so the document is marked unmodified to
            // let the second close go through without a question. This leaves no window behind for
            // the next round.
            modified.GetKVSPDocument()->SetModified(false);
            EXPECT_TRUE(KMKorvelApplication::CloseDocumentWindows());
        }
        (void)unmodified;
        // Comes after the count above, so in the kDontSave round the list must already be empty
        // without this call.
        documents.DestroyRemoved();
        EXPECT_TRUE(documents.GetDocuments().empty());
    }
}

}  // namespace

namespace {

// Before, a new script never heard its text change: typing left it unmodified and closing it lost
// the writing without a question.
TEST_F(KMScriptMenuBarTest, TypingMarksTheDocumentModified) {
    KMScriptWindowController& controller = OpenActive();
    // The keys go through the real text view, unlike the quit test, which sets the flag by
    // SetModified; this covers the path from a keystroke to the document.
    QTest::keyClicks(controller.GetTextView(), "Rain falls.");
    QApplication::processEvents();
    EXPECT_TRUE(controller.GetKVSPDocument()->IsModified());
    // Qt keeps this flag on the widget, apart from the document's own, so it is checked
    // separately: the window must have followed the change too.
    EXPECT_TRUE(controller.GetWindow()->isWindowModified());
}

}  // namespace
