// The title page window's own command table, its menus and its own undo history.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Rich/KVRTText.h"
#include "app/platform/Dialogs/KMDocumentSettingsDialogs.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "app/platform/Windows/KMTitlePageDlg.h"
#include "script/Document/KVSPDocument.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APRecordingTextTarget.h"

namespace {

using Item = apptest::TextCommandItem;

// Opens a title page window over a real, active script window and checks which commands it
// enables, which menus it carries and that its undo history is apart from the script's. Each test
// starts with Open(), which sets mDocument and returns the dialog the other steps work on. Command
// state is read through Update(), while the remaining tests perform a command, walk the menu bar
// or type into the title page. TearDown() releases a title page that is still open, while
// mEnvironment is alive.
class KMTitlePageCommandsTest : public ::testing::Test {
protected:
    KMTitlePageDlg& Open() {
        KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
        mDocument = controller.GetMacSPDocument();
        mDocument->OpenTitlePage();
        return *mDocument->GetTitlePageDlg();
    }
    void TearDown() override {
        if (mDocument && mDocument->GetTitlePageDlg()) mDocument->ReleaseTitlePage();
    }
    // The item is shared with the KVCommandUIObject, so what the controller writes can be read
    // here afterwards. A fresh item for each call keeps one command's answer out of the next.
    Item Update(KMTitlePageDlg& dialog, std::int32_t id) {
        auto imp = std::make_shared<Item>(id);
        KVCommandUIObject item(imp);
        dialog.GetController().UpdateCommand(item);
        return *imp;
    }

    apptest::DocumentEnvironment mEnvironment;
    KMSPDocument* mDocument = nullptr;
};

TEST_F(KMTitlePageCommandsTest, SavePrintAndHeaderAndFooterAreEnabledTheScriptsOwnCommandsDisabled) {
    KMTitlePageDlg& dialog = Open();
    // Close (3) too: the window closes itself.
    for (const std::int32_t id : {3, 5, 9, 1301}) {
        const Item item = Update(dialog, id);
        EXPECT_TRUE(item.enabled) << id;
        EXPECT_EQ(item.state, Item::kStateOff) << id;
    }
    for (const std::int32_t id :
         {6, 7, 8, 18, 1000, 1001, 1005, 1101, 1204, 1205, 1211, 1313, 1500, 1655, 2402, 2700, 2701, 52000}) {
        const Item item = Update(dialog, id);
        EXPECT_FALSE(item.enabled) << id;
        // Tells a command the controller turned off from one it ignored, which would still be
        // kUntouched, as 2208 is below.
        EXPECT_EQ(item.state, Item::kStateOff) << id;
    }
    // Any other item is not touched.
    EXPECT_EQ(Update(dialog, 2208).state, Item::kUntouched);
}

TEST_F(KMTitlePageCommandsTest, HeaderAndFooterOpensTheSheetOverTheTitlePagesOwnText) {
    KMTitlePageDlg& dialog = Open();
    std::vector<KVMultiPageText*> opened;
    // The handler holds a reference to the local vector, so it must not be called once this test
    // has ended.
    KMDocumentDialogs::SetHeaderAndFooterOfText(
        [&opened](KVFolioDocument&, KVMultiPageText& text, QWidget*) { opened.push_back(&text); });
    dialog.GetController().PerformCommand(1301);
    // Stands before the ASSERT, which leaves the test on failure and would skip it.
    KMDocumentSettingsDialogs::Install();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], mDocument->GetSPDocument()->GetTitlePage().get());
}

TEST_F(KMTitlePageCommandsTest, TheWindowHasItsOwnMenusWithTheirKeys) {
    KMTitlePageDlg& dialog = Open();
    auto* window = static_cast<QMainWindow*>(dialog.GetController().GetWindow());
    std::vector<std::string> titles;
    for (QAction* menu : window->menuBar()->actions()) titles.push_back(menu->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "F&ormat"}));
    QAction* save = window->menuBar()->actions().front()->menu()->actions().front();
    // The action's data carries the command id, here the 5 that the first test finds enabled.
    EXPECT_EQ(save->data().toInt(), 5);
    EXPECT_EQ(save->shortcut(), QKeySequence(QKeySequence::Save));
}

TEST_F(KMTitlePageCommandsTest, TheTitlePagesUndoLeavesTheScriptsAloneAndAReopenedWindowStartsEmpty) {
    KMTitlePageDlg& dialog = Open();
    KVSPDocument& core = *mDocument->GetSPDocument();
    KVRTText& titlePage = *core.GetTitlePage();
    // Compared with later instead of assuming false, so the test doesn't depend on a new script's
    // history.
    const bool scriptCouldUndo = core.CanUndo();
    titlePage.TypeText(KVString("Z"));
    EXPECT_TRUE(dialog.CanUndo());
    EXPECT_EQ(core.CanUndo(), scriptCouldUndo);
    // Moves the typed "Z" to the redo side, so the window is released with a history that a
    // reopened one could wrongly show.
    dialog.DoUndo();
    EXPECT_EQ(core.CanUndo(), scriptCouldUndo);
    EXPECT_TRUE(dialog.CanRedo());
    mDocument->ReleaseTitlePage();
    mDocument->OpenTitlePage();
    // Fetched again because `dialog` refers to the window from before the release.
    KMTitlePageDlg& reopened = *mDocument->GetTitlePageDlg();
    EXPECT_FALSE(reopened.CanUndo());
    EXPECT_FALSE(reopened.CanRedo());
}

}  // namespace
