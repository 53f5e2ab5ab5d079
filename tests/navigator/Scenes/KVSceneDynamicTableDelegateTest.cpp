// The scenes table over a script: its columns, the filter over the joined fields, the order of
// every column, selection and navigation messages, and the row a scene edit reloads.

#include "navigator/Scenes/KVSceneDynamicTableDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintFactory.h"
#include "script/Messages/KVNavigateSceneMessage.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Script/KVScript.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;
using KVTableTypes::Cell;
using KVTableTypes::Row;

namespace {

// Puts the scenes table's preferences in a store held in memory, so a test neither reads nor
// changes settings kept elsewhere.
class SceneDelegate : public KVSceneDynamicTableDelegate {
public:
    explicit SceneDelegate(std::shared_ptr<NVMemoryPreferences> store)
        : KVSceneDynamicTableDelegate(std::make_unique<KVDynamicTableDelegatePrefsScene>(std::move(store))) {}
};

// Records the scene index of the selection and navigation messages.
class SceneMessages : public KVObserver {
public:
    // The center is given this object's address under both names, so the destructor has to take it
    // out again.
    SceneMessages() {
        KVNotificationCenter::GetInstance().AddObserver(this, KVSelectSceneMessage::kName);
        KVNotificationCenter::GetInstance().AddObserver(this, KVNavigateSceneMessage::kName);
    }
    ~SceneMessages() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    // The two casts tell the messages apart. A notification without a message gives null in both
    // and leaves nothing behind.
    void Notify(const KVNotification& n) override {
        if (const auto* select = dynamic_cast<const KVSelectSceneMessage*>(n.GetMessage()))
            seen.push_back("select " + std::to_string(select->GetSceneIndex()));
        if (const auto* go = dynamic_cast<const KVNavigateSceneMessage*>(n.GetMessage()))
            seen.push_back("navigate " + std::to_string(go->GetSceneIndex()));
    }
    std::vector<std::string> seen;
};

// Fixture with the table already built over four scenes. Locations and times repeat on purpose:
// HOUSE is in scenes 1 and 3, DAY in 1 and 4, NIGHT in 2 and 3. Sorting by those columns therefore
// always meets ties, and many expected orders below depend on these headings.
class SceneTableTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                                 {"Anna waits.", A},
                                                 {"EXT. PARK - NIGHT", SH},
                                                 {"Rain.", A},
                                                 {"INT. HOUSE - NIGHT", SH},
                                                 {"Dark.", A},
                                                 {"EXT. STREET - DAY", SH},
                                                 {"Cars.", A}});
        // The paragraphs were filled in directly, so the script is told of the change before the
        // table asks it for scenes.
        mScript->ScriptChanged();
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        auto delegate = std::make_shared<SceneDelegate>(mPrefs);
        mTable = std::make_unique<NVRecordingTable>("Sc", delegate);
        mTable->LoadColumns();
        mTable->ApplySavedSort();
        mTable->Rebuild();
    }
    // Released in reverse order of creation: the active scope points at the pane, and the pane at
    // the script, without owning them.
    void TearDown() override {
        mTable.reset();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        KVPrintFactory::Reset();
        SCScriptFixture::TearDown();
    }

    // Made with the fixture, so it exists before SetUp hands it to the delegate, and each test
    // starts with an empty store.
    std::shared_ptr<NVMemoryPreferences> mPrefs = std::make_shared<NVMemoryPreferences>();
    std::unique_ptr<KVScript> mScript;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    std::unique_ptr<NVRecordingTable> mTable;
};

TEST_F(SceneTableTest, ShowsTheDefaultColumnsAndOneRowPerScene) {
    std::vector<std::string> names;
    for (const KVTableColumn& column : mTable->GetColumns()) names.push_back(column.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Order", "Title", "Location", "Color", "Page"}));
    EXPECT_EQ(mTable->ColumnTexts("Order"), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(mTable->ColumnTexts("Location"),
              (std::vector<std::string>{"HOUSE", "PARK", "HOUSE", "STREET"}));
    // Intro and Time are not among the shown columns, yet every row carries their cells. Sorting
    // and the other tests rely on reading cells this way.
    EXPECT_EQ(mTable->ColumnTexts("Intro"), (std::vector<std::string>{"INT", "EXT", "INT", "EXT"}));
    EXPECT_EQ(mTable->ColumnTexts("Time"), (std::vector<std::string>{"DAY", "NIGHT", "NIGHT", "DAY"}));
    EXPECT_EQ(mTable->GetDelegate()->GetColumnAlignment("Length"), KVTableColumn::kRight);
}

// The lengths and pages read once per rebuild from the scene list equal each scene's own answers.
TEST_F(SceneTableTest, LengthsAndPagesReadOncePerRebuildAreEachScenesOwn) {
    // Sorting by length can put rows out of script order, so a value given to the wrong scene
    // would show up here.
    mTable->SetSort("Length", true);
    mTable->Rebuild();
    for (int row = 0; row < mTable->GetRowCount(); ++row) {
        // Order counts scenes from 1 and GetScene from 0, so row text "3" means scene index 2.
        const int index = std::stoi(mTable->GetCell(row, "Order").text) - 1;
        EXPECT_EQ(mTable->GetCell(row, "Length").text, mScript->GetScene(index).GetLengthText());
        EXPECT_EQ(mTable->GetCell(row, "Page").text, mScript->GetScene(index).GetPageLabel());
    }
}

TEST_F(SceneTableTest, TheFilterSearchesTheLowerCasedJoinedFields) {
    // "house - night" finds scene 3 alone, because it spans the location, the separator and the
    // time as joined; HOUSE by itself would also match scene 1, and NIGHT scene 2. Capitals in the
    // filter make no difference, an empty filter shows every row, and one that matches nothing
    // leaves the table empty.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"ext", {"2", "4"}}, {"house - night", {"3"}},   {"STREET", {"4"}},
        {"street", {"4"}},   {"", {"1", "2", "3", "4"}}, {"zebra", {}},
    };
    for (const auto& [filter, orders] : cases) {
        SCOPED_TRACE(filter);
        mTable->SetFilter(filter);
        mTable->Rebuild();
        EXPECT_EQ(mTable->ColumnTexts("Order"), orders);
    }
}

TEST_F(SceneTableTest, EqualTextsKeepScriptOrderUnderEverySort) {
    // The two titles differ only in case and must count as equal, so scene 1 stays before scene 3.
    // Scenes 2 and 4 are given no title here and come first, also in script order.
    mScript->GetScene(0).SetTitle("apple");
    mScript->GetScene(2).SetTitle("Apple");
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"Title", {"2", "4", "1", "3"}},   {"Location", {"1", "3", "2", "4"}}, {"Page", {"1", "2", "3", "4"}},
        {"Scene #", {"1", "2", "3", "4"}}, {"Time", {"1", "4", "2", "3"}},
    };
    for (const auto& [column, orders] : cases) {
        SCOPED_TRACE(column);
        mTable->SetSort(column, true);
        mTable->Rebuild();
        EXPECT_EQ(mTable->ColumnTexts("Order"), orders);
    }
}

TEST_F(SceneTableTest, LengthSortsByPagesAndEqualLengthsKeepBothRows) {
    // Comparing two rows needs no script or table, so a bare delegate and rows made by hand are
    // enough.
    const KVSceneDynamicTableDelegate delegate;
    // Each row has the Order cell that settles ties and a Length cell whose number is parsed from
    // its text.
    const auto row = [](int order, const std::string& length) {
        return Row{Cell("Order", std::to_string(order), static_cast<float>(order)),
                   Cell("Length", length, KVSceneDynamicTableDelegate::ParseLengthText(length))};
    };
    // Lengths compare by number: 2 is above 1.25, which is above 0.375. Compared as text, "3/8"
    // would come out above "2".
    EXPECT_TRUE(delegate.IsRowGreater(row(1, "2"), row(2, "1 2/8"), "Length"));
    EXPECT_TRUE(delegate.IsRowGreater(row(2, "1 2/8"), row(3, "3/8"), "Length"));
    EXPECT_FALSE(delegate.IsRowGreater(row(3, "3/8"), row(1, "2"), "Length"));
    // Equal lengths compared in script order: neither row is lost.
    EXPECT_TRUE(delegate.IsRowGreater(row(4, "3/8"), row(3, "3/8"), "Length"));
    // Whole pages and eighths are added: "2 3/8" is 2 + 3 / 8 = 2.375. A fraction without whole
    // pages and a plain "0" parse as well.
    EXPECT_FLOAT_EQ(KVSceneDynamicTableDelegate::ParseLengthText("2 3/8"), 2.375f);
    EXPECT_FLOAT_EQ(KVSceneDynamicTableDelegate::ParseLengthText("3/8"), 0.375f);
    EXPECT_FLOAT_EQ(KVSceneDynamicTableDelegate::ParseLengthText("0"), 0.0f);
}

TEST_F(SceneTableTest, ClicksSelectAndDoubleClicksGoToTheRowsScene) {
    SceneMessages messages;
    // Descending order puts scene index 3 in row 0 and index 0 in row 3, so a row number passed on
    // as a scene index would be caught.
    mTable->SetSort("Order", false);
    mTable->ClickCell(0, 0);
    mTable->DoubleClickCell(3, 1);
    // Row -1 is no row, and the double click posts nothing. The double click on row 3 adds only a
    // navigation message, no selection.
    mTable->DoubleClickCell(-1, 1);
    EXPECT_EQ(messages.seen, (std::vector<std::string>{"select 3", "navigate 0"}));
}

TEST_F(SceneTableTest, TheSelectedScenesRowIsFoundInDescendingOrder) {
    mTable->SetSort("Order", false);
    // The first scene of four is in the last row when descending, row 3.
    const KVSelectSceneMessage first(0);
    mTable->SelectRowForNotification(KVNotification(&first, nullptr), nullptr);
    EXPECT_EQ(mTable->GetSelectedRow(), 3);
    // Scene -1 means no scene, and the table clears its selection instead of keeping the old row.
    const KVSelectSceneMessage none(-1);
    mTable->SelectRowForNotification(KVNotification(&none, nullptr), nullptr);
    EXPECT_EQ(mTable->GetSelectedRow(), -1);
    // With no message in the notification, the table takes the scene from the pane. Scene index 2
    // of four, descending, is row 3 - 2 = 1.
    mPane->SetCurrentScene({2, 0});
    mTable->SelectRowForNotification(KVNotification(nullptr, nullptr), mPane.get());
    EXPECT_EQ(mTable->GetSelectedRow(), 1);
}

// The row selected for a scene is the row showing it, in script order either way or sorted by a
// column that puts the rows in another order.
TEST_F(SceneTableTest, TheSelectedScenesRowShowsThatSceneUnderEverySort) {
    for (const char* column : {"Order", "Location", "Title", "Page"}) {
        for (const bool ascending : {true, false}) {
            SCOPED_TRACE(std::string(column) + (ascending ? " ascending" : " descending"));
            mTable->SetSort(column, ascending);
            mTable->Rebuild();
            for (int scene = 0; scene < mScript->GetSceneCount(); ++scene) {
                const KVSelectSceneMessage select(scene);
                mTable->SelectRowForNotification(KVNotification(&select, nullptr), nullptr);
                const int row = mTable->GetSelectedRow();
                // This has to stop the test: a row of -1 cast to size_t below would index far
                // outside the vector.
                ASSERT_GE(row, 0);
                EXPECT_EQ(mTable->ColumnTexts("Order")[static_cast<std::size_t>(row)],
                          std::to_string(scene + 1));
            }
        }
    }
}

// After a scene edit the row reloaded was the changed row's old set position, which in a sorted or
// descending table is another scene's row.
TEST_F(SceneTableTest, ASceneEditReloadsTheRowWhereTheSceneIsNowShown) {
    mTable->SetSort("Title", false);
    mTable->Rebuild();
    // Forgets the calls made while building and sorting, so that only those caused by UpdateRows
    // are compared.
    mTable->calls.clear();
    const KVScene third = mScript->GetScene(2);
    third.SetTitle("Zoo");
    // The scene is named by its text offset, written as a string, not by its index or row.
    mTable->UpdateRows("scene properties changed", std::to_string(third.GetOffset()));
    EXPECT_EQ(mTable->ColumnTexts("Title")[0], "Zoo");
    // The new title moves the scene to the top of the descending order, so other rows shift too
    // and the whole table is reloaded.
    EXPECT_EQ(mTable->calls, (std::vector<std::string>{"reload all"}));
    mTable->calls.clear();
    // "Zoo!" still sorts highest, so the row keeps its place and row 0 is reloaded alone.
    third.SetTitle("Zoo!");
    mTable->UpdateRows("scene properties changed", std::to_string(third.GetOffset()));
    EXPECT_EQ(mTable->calls, (std::vector<std::string>{"reload 0"}));
    // A scene that has no row changes nothing.
    mTable->calls.clear();
    mTable->UpdateRows("scene properties changed", "99999");
    EXPECT_TRUE(mTable->calls.empty());
}

}  // namespace
