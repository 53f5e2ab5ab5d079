// The Scenes tab's table: its stored columns, character and arc columns, their cells and export
// texts, the picker's columns and the character a click names.

#include "navigator/Scenes/KVCastListDynamicTableDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintFactory.h"
#include "script/Script/KVScript.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;
using Delegate = KVCastListDynamicTableDelegate;

namespace {

// Fixture over a two-scene script in which ANNA speaks in the first scene and is added by hand to
// the second. The table is not made in SetUp: a test first stores the columns it wants in the
// script's prefs and then calls MakeTable, which reads them.
class CastListTableTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(
            *mScript,
            {{"INT. HOUSE - DAY", SH}, {"ANNA", C}, {"Hello.", D}, {"EXT. PARK - NIGHT", SH}, {"Rain.", A}});
        mScript->ScriptChanged();
        mScript->RebuildSceneCastLists();
        // The carriage return splits the arc into two lines, which the cell and filter tests rely
        // on. The false makes her a non-speaking member of this scene.
        mScript->GetScene(1).AddCastMember("ANNA", KVAttributedString("Leaves\rfor good", {}), false);
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        mPreviousPicker = Delegate::SetCharacterPicker([this](const std::string& title, KVScript*) {
            mTitles.push_back(title);
            return mPick;
        });
    }
    // The earlier picker goes back first, since the installed one points into this fixture. The
    // rest is released in reverse order of creation, because the active scope holds a bare pointer
    // to the pane and the pane one to the script.
    void TearDown() override {
        Delegate::SetCharacterPicker(mPreviousPicker);
        mTable.reset();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        KVPrintFactory::Reset();
        SCScriptFixture::TearDown();
    }
    void MakeTable() {
        auto delegate = std::make_shared<Delegate>();
        mDelegate = delegate.get();
        mTable = std::make_unique<NVRecordingTable>("Sc", delegate);
        mTable->LoadColumns();
        mTable->ApplySavedSort();
        mTable->Rebuild();
    }
    std::vector<std::string> ColumnNames() const {
        std::vector<std::string> names;
        for (const KVTableColumn& column : mTable->GetColumns()) names.push_back(column.name);
        return names;
    }
    // Acts as if the entry with this title had been chosen from the header menu of the Order
    // column.
    void Choose(const std::string& title) {
        mTable->HeaderMenuItemChosen(KVContextMenuItem(title, 0, true, false), "Order");
    }

    std::unique_ptr<KVScript> mScript;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    Delegate* mDelegate = nullptr;
    std::unique_ptr<NVRecordingTable> mTable;
    Delegate::CharacterPicker mPreviousPicker;
    // The name the picker answers with; empty stands for a cancelled choice.
    std::string mPick;
    std::vector<std::string> mTitles;
};

TEST_F(CastListTableTest, WithoutStoredColumnsTheDefaultsShow) {
    MakeTable();
    EXPECT_EQ(ColumnNames(),
              (std::vector<std::string>{"Page", "Intro", "Location", "Time", "Color", "Scene #"}));
}

// One stored entry the table did not know ended the loading, and the next save wrote the
// shortened list into the document.
TEST_F(CastListTableTest, AnUnknownStoredEntryIsSkippedAndTheRestLoad) {
    // The two ANNA entries share a name and differ only in their type, the third field. Mystery
    // has no type and matches no built-in column.
    mScript->GetCharacterTablePrefs().SetColumns({{"Title", 80, ""},
                                                  {"Mystery", 40, ""},
                                                  {"ANNA", 30, Delegate::kCharacterColumnType},
                                                  {"ANNA", 90, Delegate::kCharacterArcColumnType}});
    MakeTable();
    // The arc column gets a name of its own, so both of ANNA's columns can be looked up by name.
    // Order joins at the end although it was not stored.
    EXPECT_EQ(ColumnNames(), (std::vector<std::string>{"Title", "ANNA", "ANNA'S ARC", "Order"}));
    EXPECT_EQ(mTable->GetColumnWidth("Title"), 80);
    mTable->SaveColumns();
    // The arc column is saved under the bare name ANNA with its type, not under its shown name, so
    // the next load can make it again.
    EXPECT_EQ(mScript->GetCharacterTablePrefs().GetColumns(),
              (KVNavigatorTablePrefs::Columns{{"Title", 80, ""},
                                              {"ANNA", 30, Delegate::kCharacterColumnType},
                                              {"ANNA", 90, Delegate::kCharacterArcColumnType},
                                              {"Order", 50, ""}}));
}

TEST_F(CastListTableTest, CharacterAndArcCellsShowTheScenesCast) {
    mScript->GetCharacterTablePrefs().SetColumns(
        {{"ANNA", 30, Delegate::kCharacterColumnType}, {"ANNA", 90, Delegate::kCharacterArcColumnType}});
    MakeTable();
    // ANNA has dialogue in scene 1 and none in scene 2, hence two different image indexes; the
    // export below names the same two cells in words.
    EXPECT_EQ(mTable->GetCell(0, "ANNA").number, 9.0f);
    EXPECT_EQ(mTable->GetCell(1, "ANNA").number, 10.0f);
    // Only the arc's first line fits the cell: "Leaves\rfor good" is cut at the carriage return.
    EXPECT_EQ(mTable->GetCell(1, "ANNA'S ARC").text, "Leaves");
    EXPECT_EQ(mTable->GetColumns()[0].kind, KVTableColumn::kColorIndexImage);
    // Passing true builds the rows for export, where an image index would mean nothing to a
    // reader.
    const KVDynamicTable::Rows exported = mTable->BuildRows(true);
    EXPECT_EQ(KVTableTypes::GetCellText(exported.At(0).cells, "ANNA"), "Speaking");
    EXPECT_EQ(KVTableTypes::GetCellText(exported.At(1).cells, "ANNA"), "Non-Speaking");
    // An exported length is a decimal with one digit before the point, not the eighths the table
    // shows.
    EXPECT_EQ(KVTableTypes::GetCellText(exported.At(0).cells, "Length").find('.'), 1u);
}

TEST_F(CastListTableTest, ThePickerAddsACharacterOnceAndCancelAddsNothing) {
    MakeTable();
    // The lower-case answer still gives the column ANNA. Choosing it twice asks twice but adds one
    // column, and the empty answer adds none, so the six defaults become seven.
    mPick = "anna";
    Choose("Show Character...");
    Choose("Show Character...");
    mPick = "";
    Choose("Show Character Arc...");
    EXPECT_EQ(mTitles, (std::vector<std::string>{"Show Character", "Show Character", "Show Character Arc"}));
    EXPECT_EQ(ColumnNames().back(), "ANNA");
    EXPECT_EQ(mTable->GetColumnCount(), 7);
}

TEST_F(CastListTableTest, AClickNamesTheCharacterOfItsColumn) {
    mScript->GetCharacterTablePrefs().SetColumns(
        {{"Title", 80, ""}, {"ANNA", 90, Delegate::kCharacterArcColumnType}});
    MakeTable();
    std::vector<std::string> data;
    // The observer is registered by address and writes into a local vector, so it is removed
    // before either goes out of scope.
    struct Data : KVObserver {
        std::vector<std::string>* out;
        void Notify(const KVNotification& n) override { out->push_back(n.GetData()); }
    } observer;
    observer.out = &data;
    KVNotificationCenter::GetInstance().AddObserver(&observer, Delegate::kSelectCharacterArc);
    // Column 0 is Title, which belongs to no character, so its click posts an empty name. Column 1
    // is the arc column and posts ANNA, not the shown ANNA'S ARC.
    mTable->ClickCell(0, 0);
    mTable->ClickCell(0, 1);
    KVNotificationCenter::GetInstance().RemoveObserver(&observer);
    EXPECT_EQ(data, (std::vector<std::string>{"", "ANNA"}));
}

// The words "for good" stand after the carriage return in ANNA's arc, so no cell shows them, and
// the default columns include no arc at all. The match shows that the filter reads the full arc
// text, whichever columns are visible.
TEST_F(CastListTableTest, TheFilterSearchesTheCastAndItsArcs) {
    MakeTable();
    mTable->SetFilter("for good");
    mTable->Rebuild();
    EXPECT_EQ(mTable->ColumnTexts("Order"), (std::vector<std::string>{"2"}));
}

}  // namespace
