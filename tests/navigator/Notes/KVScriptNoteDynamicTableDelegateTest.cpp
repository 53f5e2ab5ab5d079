// The script-notes table: rows per note, the order of anchored notes, sorting with its
// tie-breaks, the row a note edit reloads and the selection messages.

#include "navigator/Notes/KVScriptNoteDynamicTableDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Print/KVPrintFactory.h"
#include "script/Messages/KVSelectScriptNoteMessage.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;
using Delegate = KVScriptNoteDynamicTableDelegate;

namespace {

// Drives the script-notes table over a two-scene script that holds one general note and two
// anchored ones. The later anchored note is created first, so the rows the tests expect cannot
// come from creation order. The tests identify rows by the ids read back through the table.
class ScriptNoteTableTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(
            *mScript,
            {{"INT. HOUSE - DAY", SH}, {"Anna waits.", A}, {"EXT. PARK - NIGHT", SH}, {"Rain.", A}});
        mScript->ScriptChanged();
        KVScriptNoteMgr& notes = mScript->GetText()->GetScriptNoteMgr();
        // Two characters into the second scene's heading, well after the early note, which is
        // anchored at offset 2 of the first heading.
        const int park = mScript->GetScene(1).GetOffset() + 2;
        mLate = notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, park);
        mGeneral = notes.CreateNote(KVScriptNoteMgr::Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
        mEarly = notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 2);
        // "apple" and "Apple" tie when case is ignored, while "Pear" sorts after both, so a sort
        // by name has to use its tie-break.
        notes.GetNote(mLate)->name = "apple";
        notes.GetNote(mGeneral)->name = "Pear";
        notes.GetNote(mEarly)->name = "Apple";
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        // The delegate is built from preferences and is handed no script, so the pane is made the
        // active one before the table loads its columns and rows.
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        mTable = std::make_unique<NVRecordingTable>(
            "SN",
            std::make_shared<Delegate>(std::make_unique<KVDynamicTableDelegatePrefsScriptNotes>(mPrefs)));
        mTable->LoadColumns();
        mTable->Rebuild();
    }
    // Takes things down in the reverse of the order they were built: the scope holds a raw pointer
    // to the pane, and the pane one to the script, so each goes before what it points to.
    void TearDown() override {
        mTable.reset();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        KVPrintFactory::Reset();
        SCScriptFixture::TearDown();
    }
    // The ids in row order. "UniqueId" can be read although it is not among the columns the table
    // lists.
    std::vector<std::string> Ids() { return mTable->ColumnTexts("UniqueId"); }
    std::string Id(int id) const { return std::to_string(id); }

    std::shared_ptr<NVMemoryPreferences> mPrefs = std::make_shared<NVMemoryPreferences>();
    std::unique_ptr<KVScript> mScript;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    std::unique_ptr<NVRecordingTable> mTable;
    int mLate = 0, mGeneral = 0, mEarly = 0;
};

TEST_F(ScriptNoteTableTest, AnchoredNotesAreNumberedInScriptOrderAndGeneralNotesComeFirst) {
    std::vector<std::string> names;
    for (const KVTableColumn& column : mTable->GetColumns()) names.push_back(column.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Order", "Name", "Type", "Color", "Date Created", "Page"}));
    EXPECT_EQ(Ids(), (std::vector<std::string>{Id(mGeneral), Id(mEarly), Id(mLate)}));
    // A general note has no place in the script, so its number is blank and counting starts at the
    // first anchored note.
    EXPECT_EQ(mTable->ColumnTexts("Order"), (std::vector<std::string>{"", "1", "2"}));
    EXPECT_EQ(mTable->GetCell(0, "In Script").number, 0.0f);
    EXPECT_EQ(mTable->GetCell(1, "In Script").number, 8.0f);
    mTable->SetSort("Page", true);
    EXPECT_EQ(Ids(), (std::vector<std::string>{Id(mGeneral), Id(mEarly), Id(mLate)}));
}

TEST_F(ScriptNoteTableTest, NamesThatDifferOnlyInCaseFallBackToOrderThenId) {
    mTable->SetSort("Name", true);
    mTable->Rebuild();
    // Ignoring case, the two apples tie and their order numbers, 1 and 2, decide. A plain byte
    // comparison would put "Pear" between them, since capitals sort before small letters.
    EXPECT_EQ(Ids(), (std::vector<std::string>{Id(mEarly), Id(mLate), Id(mGeneral)}));
}

TEST_F(ScriptNoteTableTest, ANoteEditMovesOnlyItsRowAndSelectionFollowsTheNote) {
    mTable->SetSort("Name", true);
    mTable->Rebuild();
    mTable->calls.clear();
    // Written straight into the note, so the table learns of the change through the UpdateRows
    // call below.
    mScript->GetText()->GetScriptNoteMgr().GetNote(mGeneral)->name = "Aardvark";
    mTable->UpdateRows("Script Note Data Updated", Id(mGeneral));
    EXPECT_EQ(Ids(), (std::vector<std::string>{Id(mGeneral), Id(mEarly), Id(mLate)}));
    // The general note goes from row 2 to row 0, and that change of order is answered with one
    // full reload.
    EXPECT_EQ(mTable->calls, (std::vector<std::string>{"reload all"}));
    const KVSelectScriptNoteMessage select(mLate);
    mTable->SelectRowForNotification(KVNotification(&select, nullptr), nullptr);
    EXPECT_EQ(mTable->GetSelectedRow(), 2);
}

TEST_F(ScriptNoteTableTest, TheFilterSearchesTheNotesFields) {
    // The small "p" still finds "Pear", so the search ignores case.
    mTable->SetFilter("pear");
    mTable->Rebuild();
    EXPECT_EQ(Ids(), (std::vector<std::string>{Id(mGeneral)}));
}

}  // namespace
