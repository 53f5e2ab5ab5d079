// The script's cast-list order window: what OK, Cancel and a drag in its table do to the script.

#include "app/platform/Characters/KMScriptCastListDlg.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QTableView>

#include <memory>
#include <string>
#include <vector>

#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Characters/KMCastListTableViewController.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

namespace Types = KVElementTypes;
using Names = std::vector<std::string>;

// The cues come as CY, ANN, BOB, which differs from the alphabetical ANN, BOB, CY, so the two
// orders cannot be mistaken for each other.
class KMScriptCastListDlgTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", Types::kSceneHeading},
                                                 {"CY", Types::kCharacter},
                                                 {"One.", Types::kDialogue},
                                                 {"ANN", Types::kCharacter},
                                                 {"Two.", Types::kDialogue},
                                                 {"BOB", Types::kCharacter},
                                                 {"Three.", Types::kDialogue}});
        mScript->ScriptChanged();
    }
    void TearDown() override {
        // The script goes before the base fixture takes down what was set up ahead of it.
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // Reads the names from the model, top row first, so a reordering shows without the table being
    // drawn.
    static Names Rows(const KMScriptCastListDlg& dialog) {
        Names names;
        const KMCastListTableViewController& model = dialog.GetTableController();
        for (int row = 0; row < model.rowCount(); ++row) names.push_back(model.NameAtRow(row));
        return names;
    }
    // Drags the row to the top of the table, as the view hands a drop to its model.
    static void DragToTop(KMScriptCastListDlg& dialog, int row) {
        KMCastListTableViewController& model = dialog.GetTableController();
        // The model hands over a new object that the caller must delete, hence the owning pointer.
        const std::unique_ptr<QMimeData> mime(model.mimeData({model.index(row, 0)}));
        // A fatal assertion in a helper leaves the helper alone; the test that called it runs on.
        ASSERT_NE(nullptr, mime);
        // Row 0 with an invalid parent means a drop ahead of the first top-level row. No view
        // takes part, so the move has to come from this call by itself.
        model.dropMimeData(mime.get(), Qt::MoveAction, 0, 0, QModelIndex());
    }
    // Gives the names in the order of posting and checks the senders on the way: the script for
    // the sort order, the text's subject sender for the text. These checks are not fatal, so the
    // full list is still returned.
    std::vector<std::string> PostNames(const apptest::NotificationRecorder& recorder) const {
        std::vector<std::string> names;
        for (const auto& [name, sender] : recorder.GetPosts()) {
            names.push_back(name);
            if (name == KVScript::kCastListSortOrderChanged) {
                EXPECT_EQ(mScript.get(), sender);
            }
            if (name == KVFolioText::kTextChanged) {
                EXPECT_EQ(mScript->GetText()->GetSubjectSender(), sender);
            }
        }
        return names;
    }

    std::unique_ptr<KVScript> mScript;
};

TEST_F(KMScriptCastListDlgTest, ACustomOrderDraggedAndOKIsStoredAndAnnounced) {
    // Starts from another option, so that choosing the custom order is a real change for OK to
    // store.
    mScript->SetCastListSortOption(KMScriptCastListDlg::kAlphabetical);
    KMScriptCastListDlg dialog(*mScript);
    EXPECT_FALSE(dialog.GetTable().isEnabled());
    dialog.ChooseSortOrder(KMScriptCastListDlg::kCustom);
    EXPECT_TRUE(dialog.GetTable().isEnabled());
    const Names before = Rows(dialog);
    // Guards the indexes used below, before[2] and after[0].
    ASSERT_EQ(3u, before.size());
    // Moves the last of three rows to the top: rows a, b, c should become c, a, b.
    DragToTop(dialog, 2);
    const Names after = Rows(dialog);
    EXPECT_EQ(before[2], after[0]);
    // Created just before OK, so the posts of the setup and of the option set above are not
    // recorded.
    const apptest::NotificationRecorder recorder(
        {KVScript::kCastListSortOrderChanged, KVFolioText::kTextChanged});
    dialog.accept();
    EXPECT_EQ(KMScriptCastListDlg::kCustom, mScript->GetCastListSortOption());
    // Compares the whole order, not just the row that moved.
    EXPECT_EQ(after, mScript->GetCustomCastOrder());
    // The comparison covers sequence and number: one post for the sort order, then one for the
    // text.
    EXPECT_EQ((std::vector<std::string>{KVScript::kCastListSortOrderChanged, KVFolioText::kTextChanged}),
              PostNames(recorder));
}

TEST_F(KMScriptCastListDlgTest, AlphabeticalAfterACustomOrderKeepsTheCustomOrderForNextTime) {
    mScript->SetCastListSortOption(KMScriptCastListDlg::kCustom);
    mScript->SetCustomCastOrder({"BOB", "CY", "ANN"});
    {
        // The block ends this dialog's life before the next one opens, so the second can take its
        // rows from nothing but the script.
        KMScriptCastListDlg dialog(*mScript);
        EXPECT_EQ((Names{"BOB", "CY", "ANN"}), Rows(dialog));
        dialog.ChooseSortOrder(KMScriptCastListDlg::kAlphabetical);
        dialog.accept();
    }
    EXPECT_EQ(KMScriptCastListDlg::kAlphabetical, mScript->GetCastListSortOption());
    EXPECT_EQ((Names{"BOB", "CY", "ANN"}), mScript->GetCustomCastOrder());
    // The option is now alphabetical, but the rows still show the stored custom order, and the
    // disabled table keeps it from being dragged.
    KMScriptCastListDlg again(*mScript);
    EXPECT_EQ((Names{"BOB", "CY", "ANN"}), Rows(again));
    EXPECT_FALSE(again.GetTable().isEnabled());
}

TEST_F(KMScriptCastListDlgTest, CancelAndAnUnchangedOKStoreAndPostNothing) {
    mScript->SetCastListSortOption(KMScriptCastListDlg::kAppearance);
    // Starts after the option is set and spans both dialogs below, so one empty list at the end
    // speaks for the cancelled and the unchanged one.
    const apptest::NotificationRecorder recorder(
        {KVScript::kCastListSortOrderChanged, KVFolioText::kTextChanged});
    {
        KMScriptCastListDlg dialog(*mScript);
        // Changes the option as well as the order, giving Cancel two edits to discard.
        dialog.ChooseSortOrder(KMScriptCastListDlg::kCustom);
        DragToTop(dialog, 1);
        dialog.reject();
    }
    {
        KMScriptCastListDlg dialog(*mScript);
        // A newly opened dialog has nothing to store, and this is the state in which OK must stay
        // silent.
        EXPECT_FALSE(dialog.IsDirty());
        dialog.accept();
    }
    EXPECT_EQ(KMScriptCastListDlg::kAppearance, mScript->GetCastListSortOption());
    // No custom order was ever stored, so an entry here could come only from the cancelled drag.
    EXPECT_TRUE(mScript->GetCustomCastOrder().empty());
    EXPECT_TRUE(recorder.GetPosts().empty());
}

}  // namespace
