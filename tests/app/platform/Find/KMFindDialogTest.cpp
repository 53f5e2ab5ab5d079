// The find window: the page each Show opens, and the find text it holds for Find Next.

#include <gtest/gtest.h>

#include "Common/Notify/KVNotificationCenter.h"
#include "aids/find/KVFindReplaceDialog.h"
#include "aids/find/KVGotoDialog.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Find/KMFindDialog.h"
#include "app/platform/Find/KMFindWindow.h"

namespace {

struct ShownPage {
    int page;
    int tab;
    int kind;  // the go-to kind after the window refreshed its lists
};

// Page 6 chooses the script-note kind, which is not offered: the refresh puts it back to Page.
const ShownPage kShownPages[] = {
    {0, KMFindWindow::kFindTab, KVGotoDialog::kPage},
    {1, KMFindWindow::kGoToTab, KVGotoDialog::kPage},
    {2, KMFindWindow::kGoToTab, KVGotoDialog::kPage},
    {3, KMFindWindow::kGoToTab, KVGotoDialog::kScene},
    {4, KMFindWindow::kGoToTab, KVGotoDialog::kParagraph},
    {5, KMFindWindow::kGoToTab, KVGotoDialog::kBookmark},
    {6, KMFindWindow::kGoToTab, KVGotoDialog::kPage},
    {7, KMFindWindow::kGoToTab, KVGotoDialog::kRevision},
    {8, KMFindWindow::kGoToTab, KVGotoDialog::kHeaderLabel},
};

}  // namespace

TEST(KMFindDialogTest, EachPageShowsItsTabAndGoToKind) {
    for (const ShownPage& shown : kShownPages) {
        SCOPED_TRACE(shown.page);
        KMFindDialog dialog;
        dialog.GetFindReplacePage().GetValues().result = "Not found";
        dialog.Show(shown.page);
        auto* window = dynamic_cast<KMFindWindow*>(dialog.GetWindow());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(dialog.IsVisible());
        EXPECT_EQ(window->GetCurrentTab(), shown.tab);
        EXPECT_EQ(dialog.GetGotoPage().GetValues().goToType, shown.kind);
        EXPECT_EQ(dialog.GetFindReplacePage().GetValues().result, "");
        dialog.Hide();
        EXPECT_FALSE(dialog.IsVisible());
    }
}

TEST(KMFindDialogTest, TheFindTextIsTheWindowsOwn) {
    KMFindDialog dialog;
    EXPECT_EQ(dialog.GetSearchText(), "");
    dialog.SetSearchText("MARA");
    EXPECT_EQ(dialog.GetFindReplacePage().GetValues().findText, "MARA");
    dialog.Show(0);
    EXPECT_EQ(dialog.GetSearchText(), "MARA");
    // Without a front window nothing is found, and nothing is asked.
    dialog.FindNext();
    EXPECT_EQ(dialog.GetFindReplacePage().GetValues().result, "Not found");
}

TEST(KMFindDialogTest, AChangeOfFrontDocumentClearsTheResultsLine) {
    KMFindDialog dialog;
    dialog.Show(0);
    dialog.GetFindReplacePage().GetValues().result = "Not found";
    KVNotificationCenter::GetInstance().PostNotification(KVDisplayMgr::kActiveDocumentChanged);
    KVNotificationCenter::GetInstance().Perform();
    EXPECT_EQ(dialog.GetFindReplacePage().GetValues().result, "");
    dialog.Hide();
}
