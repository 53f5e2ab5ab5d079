// A script window's layout saved with the native file and shown again when the file is opened.
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Split = KVSplitViewState;

// The document's Mac document must exist, since it is dereferenced before the cast. A document of
// another kind makes the reference cast throw std::bad_cast, which fails the test at once.
KMSPDocument& PlatformScript(KMNSDocument& document) {
    return dynamic_cast<KMSPDocument&>(*document.GetMacDocument());
}

// Qt events run first in each pass and queued notifications after them, so work that one queues
// for the other is picked up in the same pass or the next, through five rounds.
void Settle() {
    for (int pass = 0; pass < 5; ++pass) {
        QApplication::processEvents();
        KVNotificationCenter::GetInstance().Perform();
    }
}

class KMSplitStateFileTest : public ::testing::Test {
protected:
    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mFolder;
};

TEST_F(KMSplitStateFileTest, AnOpenedFileShowsTheSavedPanels) {
    const std::string path = mFolder.File("Split.kvx");
    KMKorvelDocument* made = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    ASSERT_NE(nullptr, made);
    Settle();
    PlatformScript(*made).ApplySplitViewState(Split(200, Split::kSideBySide, Split::kScriptPanel,
                                                    Split::kIndexCardPanel, 2, Split::kNormalViewMode,
                                                    Split::kScriptCardsMode));
    Settle();
    // Read back after settling, because the first panel's mode and the active panel are later
    // compared with what the window really held, not with the values passed in.
    const Split laidOut = PlatformScript(*made).GetSplitViewState();
    ASSERT_EQ(laidOut.GetOrientation(), Split::kSideBySide);
    ASSERT_EQ(laidOut.GetKind(2), Split::kIndexCardPanel);
    made->SetFileURL(path);
    ASSERT_TRUE(made->SaveDocument());
    // The first document is closed before the path is opened again, so the layout checked below
    // has to come from the file.
    made->Close();
    Settle();

    KMNSDocument* opened = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
        path, KMDocumentController::Display::kShown);
    ASSERT_NE(nullptr, opened);
    Settle();
    const Split shown = PlatformScript(*opened).GetSplitViewState();
    EXPECT_EQ(shown.GetOrientation(), Split::kSideBySide);
    EXPECT_EQ(shown.GetKind(1), Split::kScriptPanel);
    EXPECT_EQ(shown.GetMode(1), laidOut.GetMode(1));
    EXPECT_EQ(shown.GetKind(2), Split::kIndexCardPanel);
    EXPECT_EQ(shown.GetMode(2), Split::kScriptCardsMode);
    EXPECT_EQ(shown.GetActivePanel(), laidOut.GetActivePanel());
    // Putting the saved layout back must not count as an edit.
    EXPECT_FALSE(opened->IsModified());
}

}  // namespace
