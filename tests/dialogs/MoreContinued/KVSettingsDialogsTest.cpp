// The mores and continueds and bookmarks dialogs over a document: OK with nothing changed and
// Cancel leave its native file byte for byte; OK announces a changed script once.

#include <gtest/gtest.h>

#include <string>

#include "Common/Notify/KVNotificationCenter.h"
#include "dialogs/Bookmarks/KVEditBookmarksDialog.h"
#include "dialogs/MoreContinued/KVMoreContinuedDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// Checks two settings dialogs against the saved bytes of a short scene with dialogue. Each dialog
// works on its own copy, which is dropped when the dialog goes out of scope and compared with the
// document's settings on Apply. The cases run from the harmless to the changing one, so a single
// reference string taken at the start serves them all.
class KVSettingsDialogsTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        Fill({{"INT. HOUSE - DAY", SH}, {"Ann walks in.", A}, {"ANN", C}, {"Hello there.", D}});
    }
};

TEST_F(KVSettingsDialogsTest, TheMoresDialogChangesTheFileOnlyWhenItsSettingsChanged) {
    const std::string before = SavedBytes();
    {
        KVMoreContinuedDialog cancelled(*mScriptOf);
        // The settings handed out belong to the dialog, so changing them leaves the script alone
        // until Apply.
        cancelled.GetSettings().SetDialogueTop("(CONT.)");
    }
    EXPECT_TRUE(before == SavedBytes());
    {
        KVMoreContinuedDialog unchanged(*mScriptOf);
        unchanged.Apply();
    }
    EXPECT_TRUE(before == SavedBytes());
    // The recorder starts after the cancelled and unchanged dialogs, so its count of one belongs
    // to the last Apply alone.
    ScriptTesting::SCNotificationRecorder changes({KVScript::kScriptChanged});
    KVMoreContinuedDialog dialog(*mScriptOf);
    dialog.GetSettings().SetDialogueTop("(CONT.)");
    dialog.Apply();
    EXPECT_EQ(1, changes.Count(KVScript::kScriptChanged));
    EXPECT_FALSE(before == SavedBytes());
}

TEST_F(KVSettingsDialogsTest, TheBookmarksDialogChangesTheFileOnlyWhenItsListChanged) {
    const std::string before = SavedBytes();
    {
        KVEditBookmarksDialog cancelled(mPane.get());
        // The deletion acts on the dialog's list; with no Apply before the scope ends, the file
        // must stay the same.
        cancelled.DeleteBookmark(0);
    }
    EXPECT_TRUE(before == SavedBytes());
    KVEditBookmarksDialog unchanged(mPane.get());
    unchanged.Apply();
    EXPECT_TRUE(before == SavedBytes());
}

}  // namespace
