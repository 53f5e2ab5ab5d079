// The dynamic table: ordering with ties, descending mapping, cell queries, header menu, column and
// sort preferences, row updates and export.

#include "navigator/Tables/KVDynamicTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVFileSystemFactory.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Streams/KVStreamFactory.h"
#include "navigator/Tables/KVDynamic.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamicTableExporter.h"
#include "platform/Files/KMFileSystemFactory.h"
#include "platform/Files/KMStreamFactory.h"
#include "script/Script/KVScript.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVSeamSwap.h"

using namespace NavigatorTesting;
using KVTableTypes::Cell;
using KVTableTypes::Row;

namespace {

// Rows of one name each, compared by name only, so that equal names tie; the row's position in
// the list is its "Order" and "UniqueId".
class NameDelegate : public KVDynamicTableDelegate {
public:
    // The preferences store is shared with the test, which can so plant settings before a table
    // loads and read what the table saved.
    NameDelegate(std::vector<std::string> names, std::shared_ptr<NVMemoryPreferences> store)
        : KVDynamicTableDelegate(std::make_unique<KVDynamicTableDelegatePrefsScene>(std::move(store))),
          names(std::move(names)) {}

    std::vector<KVTableColumn> LoadColumns(KVScript*) override { return LoadColumnPrefs(); }
    void SaveColumns(KVScript*, const std::vector<KVTableColumn>& columns) override {
        SaveColumnPrefs(columns);
    }
    std::vector<KVTableColumn> GetAllColumns() const override {
        return {MakeColumn("Order"), MakeColumn("Name"), MakeColumn("Color"), MakeColumn("Extra")};
    }
    std::vector<KVTableColumn> GetMenuColumns() const override { return GetAllColumns(); }
    std::vector<KVTableColumn> GetDefaultColumns(KVScript*) override {
        return {MakeColumn("Order"), MakeColumn("Name")};
    }
    // "Order" compares by number, so 10 comes after 9, which a comparison of texts would turn
    // round. Every other column falls to the name, and equal names leave neither row greater.
    bool IsRowGreater(const Row& a, const Row& b, const std::string& column) const override {
        if (column == "Order")
            return KVTableTypes::GetCellNumber(a, "Order") > KVTableTypes::GetCellNumber(b, "Order");
        return GetCellText(a, "Name") > GetCellText(b, "Name");
    }
    int GetRowCount(KVScript*, bool) override { return static_cast<int>(names.size()); }
    // An empty name gives a row without cells, which the table leaves out. "Order" counts from 1
    // and "UniqueId" from 0, so the name at index 2 has "3" and "2".
    Row MakeRow(int index, KVScript*, KVDynamicTable&, bool) override {
        if (names[static_cast<std::size_t>(index)].empty()) return {};
        return {Cell("Order", std::to_string(index + 1), static_cast<float>(index + 1)),
                Cell("Name", names[static_cast<std::size_t>(index)]),
                Cell("UniqueId", std::to_string(index))};
    }
    // Edits are only noted, not written into the names, so a test sees exactly what reached the
    // delegate.
    void ApplyCellEdit(KVScript*, const Cell& cell) override { edits.push_back(cell.key + "=" + cell.text); }

    std::vector<std::string> names;
    std::vector<std::string> edits;
};

// Gives each test an open script in an active pane, which is where the tables find their script,
// and preferences that start out empty.
class DynamicTableTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
    }
    void TearDown() override {
        // Taken down in the reverse of SetUp: the scope was given the pane's address and the pane
        // the script's, so each goes before what it points to.
        mActive.reset();
        mPane.reset();
        SCOpenScriptFixture::TearDown();
    }

    std::unique_ptr<NVRecordingTable> MakeTable(std::vector<std::string> names,
                                                const std::string& name = "T") {
        auto delegate = std::make_shared<NameDelegate>(std::move(names), mPrefs);
        // A plain pointer that owns nothing: once this function returns, the delegate lives
        // through the table, so mDelegate must not be used after the table is gone. A second call
        // points it at the newer delegate.
        mDelegate = delegate.get();
        auto table = std::make_unique<NVRecordingTable>(name, delegate);
        // Columns come before the sort, because a stored sort column is accepted only if it is
        // shown; otherwise the sort falls back to the default.
        table->LoadColumns();
        table->ApplySavedSort();
        return table;
    }

    // The rebuilds the table saw since the last ask: a rebuild tells the view the row count.
    static long Rebuilds(NVRecordingTable& table, int rows) {
        // Only the exact text is counted, so a rebuild that ends with another number of rows is
        // not seen. Clearing the calls afterwards makes each ask start from zero.
        const std::string call = "count " + std::to_string(rows);
        const auto count = std::count(table.calls.begin(), table.calls.end(), call);
        table.calls.clear();
        return static_cast<long>(count);
    }

    std::shared_ptr<NVMemoryPreferences> mPrefs = std::make_shared<NVMemoryPreferences>();
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    NameDelegate* mDelegate = nullptr;
};

// Rows that tie under the sort column were dropped (only the first of a group stayed), from the
// view and from the export alike.
TEST_F(DynamicTableTest, RowsThatTieUnderTheSortColumnAreAllKeptInBuildOrder) {
    auto table = MakeTable({"b", "a", "a", "c", "a"});
    table->SetSort("Name", true);
    table->Rebuild();
    EXPECT_EQ(table->ColumnTexts("Name"), (std::vector<std::string>{"a", "a", "a", "b", "c"}));
    // The three rows named a were built second, third and fifth and keep that order; b, built
    // first, and c, built fourth, follow.
    EXPECT_EQ(table->ColumnTexts("Order"), (std::vector<std::string>{"2", "3", "5", "1", "4"}));
    // No Rebuild follows, so SetSort alone has to reorder what is shown. Descending is the exact
    // reverse of ascending, ties included: 2 3 5 1 4 becomes 4 1 5 3 2.
    table->SetSort("Name", false);
    EXPECT_EQ(table->ColumnTexts("Order"), (std::vector<std::string>{"4", "1", "5", "3", "2"}));
}

TEST_F(DynamicTableTest, DescendingOrderMapsIndexesFromTheEnd) {
    auto table = MakeTable({"x", "y", "z"});
    table->SetSort("Order", false);
    table->Rebuild();
    EXPECT_EQ(KVTableTypes::GetCellText(table->GetRow(0), "Name"), "z");
    // The answer is a display row, not a build index: id 2 is z, shown first, and id 0 is x, shown
    // last. An id that no row has gives -1.
    EXPECT_EQ(table->FindRowByUniqueId(2), 0);
    EXPECT_EQ(table->FindRowByUniqueId(0), 2);
    EXPECT_EQ(table->FindRowByUniqueId(7), -1);
    // With three rows, 3 is one past the end. An index outside the rows on either side answers an
    // empty row, so callers need no range check of their own.
    EXPECT_TRUE(table->GetRow(3).empty());
    EXPECT_TRUE(table->GetRow(-1).empty());
    EXPECT_EQ(table->GetCell(-1, "Name").text, "");
    // A key the row does not have still answers a cell, whose number is -1.
    EXPECT_EQ(table->GetCell(0, "Missing").number, -1.0f);
}

TEST_F(DynamicTableTest, EmptyRowsAreLeftOutAndNoScriptShowsNothing) {
    auto table = MakeTable({"a", "", "b"});
    table->Rebuild();
    // The delegate announces three rows, but the middle one has no cells, so the table counts two
    // and tells the view the same.
    EXPECT_EQ(table->GetRowCount(), 2);
    EXPECT_EQ(table->calls.back(), "count 2");
    // Without a script the rebuild still reports a count, 0, so that the view lets go of the two
    // rows it was showing.
    mPane->SetScript(nullptr);
    table->Rebuild();
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(table->calls.back(), "count 0");
    EXPECT_EQ(table->GetCell(0, "Name").text, "");
    // Row 0 no longer exists, so the edit has to stop in the table and never reach the delegate.
    table->SetCellText(0, "Name", "q");
    EXPECT_TRUE(mDelegate->edits.empty());
    EXPECT_TRUE(table->GetValueList("Name").empty());
}

TEST_F(DynamicTableTest, CellEditsReachTheDelegateWithTheRowsKey) {
    auto table = MakeTable({"a", "b"});
    table->Rebuild();
    std::vector<std::string> events;
    // The sink writes to a local vector by reference, so the earlier sink is put back before the
    // test ends.
    const auto previous =
        KVUsageAnalytics::SetSink([&](const KVUsageAnalytics::Event& e) { events.push_back(e.name); });
    table->EditCell(1, "Name", "B2");
    KVUsageAnalytics::SetSink(previous);
    EXPECT_EQ(mDelegate->edits, (std::vector<std::string>{"Name=B2"}));
}

TEST_F(DynamicTableTest, FirstUseShowsTheDefaultsSortedByOrderAscending) {
    auto table = MakeTable({"a"});
    // Nothing is stored yet, so the columns come from GetDefaultColumns, and "Color" and "Extra"
    // stay hidden.
    EXPECT_EQ(table->GetColumns(),
              (std::vector<KVTableColumn>{mDelegate->MakeColumn("Order"), mDelegate->MakeColumn("Name")}));
    EXPECT_EQ(table->GetSortColumn(), "Order");
    EXPECT_TRUE(table->IsSortAscending());
}

TEST_F(DynamicTableTest, StoredPositionsOrderTheLoadedColumns) {
    // The stored positions differ from the order GetAllColumns gives, so the result shows which
    // one wins: Color 1, Extra 2, Name 3. "Order" has a position too, but its width of -1 keeps it
    // out.
    mPrefs->values = {{"SceneDynamic.Name.width", 30},  {"SceneDynamic.Name.position", 3},
                      {"SceneDynamic.Color.width", 31}, {"SceneDynamic.Color.position", 1},
                      {"SceneDynamic.Extra.width", 32}, {"SceneDynamic.Extra.position", 2},
                      {"SceneDynamic.Order.width", -1}, {"SceneDynamic.Order.position", 4}};
    auto table = MakeTable({"a"});
    std::vector<std::string> names;
    for (const KVTableColumn& column : table->GetColumns())
        names.push_back(column.name + ":" + std::to_string(column.width));
    EXPECT_EQ(names, (std::vector<std::string>{"Color:31", "Extra:32", "Name:30"}));
}

TEST_F(DynamicTableTest, HidingAColumnRemovesItsKeysAndShowingItWritesThem) {
    auto table = MakeTable({"a"});
    table->HeaderMenuItemChosen(KVContextMenuItem("Color", 0, true, false), "Order");
    EXPECT_TRUE(table->IsColumnShown("Color"));
    // Positions count from 1 and a newly shown column goes to the end, so after "Order" and "Name"
    // it gets 3.
    EXPECT_EQ(std::get<std::int32_t>(mPrefs->values.at("SceneDynamic.Color.position")), 3);
    EXPECT_EQ(std::get<std::string>(mPrefs->values.at("SceneDynamic.Sort.by")), "Order");
    table->HeaderMenuItemChosen(KVContextMenuItem("Color", 0, true, true), "Order");
    EXPECT_FALSE(table->IsColumnShown("Color"));
    // A hidden column's keys are erased, not kept with some marker value, and the columns that
    // stay keep a position without gaps.
    EXPECT_EQ(mPrefs->values.count("SceneDynamic.Color.width"), 0u);
    EXPECT_EQ(mPrefs->values.count("SceneDynamic.Color.position"), 0u);
    EXPECT_EQ(std::get<std::int32_t>(mPrefs->values.at("SceneDynamic.Name.position")), 2);
}

TEST_F(DynamicTableTest, HeaderMenuChecksShownColumnsAndDisablesTheDefaultSortColumn) {
    auto table = MakeTable({"a"});
    const KVContextMenuItem::ItemList items = table->BuildHeaderMenu("Name");
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]->title, "Order");
    // "Order" is the column the sort falls back to, so it must stay shown and its item cannot be
    // chosen.
    EXPECT_FALSE(items[0]->enabled);
    EXPECT_TRUE(items[0]->marked);
    EXPECT_TRUE(items[1]->enabled);
    EXPECT_TRUE(items[1]->marked);
    EXPECT_FALSE(items[2]->marked);

    // The recording table answers its menu with this item, as if the user had picked "Extra".
    table->menuAnswer = *items[3];
    table->ShowHeaderMenu({1, 2}, "Name");
    EXPECT_TRUE(table->IsColumnShown("Extra"));
    // A separator and a dismissed menu change nothing.
    KVContextMenuItem separator("-", 0, false, false);
    // The kind in extra1 is what tells a separator from a column's item.
    separator.extra1 = KVDynamicTable::kSeparatorKind;
    table->HeaderMenuItemChosen(separator, "Name");
    table->menuAnswer = KVContextMenuItem();
    table->ShowHeaderMenu({1, 2}, "Name");
    // "Order", "Name" and the "Extra" added above: neither the separator nor the empty answer
    // added or removed one.
    EXPECT_EQ(table->GetColumnCount(), 3);
}

TEST_F(DynamicTableTest, SortChangesWhileApplyingStoredSettingsAreNeitherSavedNorPosted) {
    // The recorder has to exist before the table, or a notification posted while the stored sort
    // is applied would go unheard.
    ScriptTesting::SCNotificationRecorder recorder({KVDynamicTable::kTableSortChanged});
    auto table = MakeTable({"a"});
    EXPECT_EQ(recorder.Count(KVDynamicTable::kTableSortChanged), 0);
    EXPECT_EQ(mPrefs->values.count("SceneDynamic.Sort.by"), 0u);
    // A sort set after loading is a real change: it is posted once, and both its column and its
    // direction are stored.
    table->SetSort("Name", false);
    EXPECT_EQ(recorder.Count(KVDynamicTable::kTableSortChanged), 1);
    EXPECT_EQ(std::get<std::string>(mPrefs->values.at("SceneDynamic.Sort.by")), "Name");
    EXPECT_FALSE(std::get<bool>(mPrefs->values.at("SceneDynamic.Sort.order")));
    // A stored sort column that is not shown falls back to the default.
    mPrefs->values["SceneDynamic.Sort.by"] = std::string("Extra");
    table->ApplySavedSort();
    EXPECT_EQ(table->GetSortColumn(), "Order");
}

TEST_F(DynamicTableTest, FilterIsStoredLowerCasedAndDynamicHoldsRefreshesWhileOpening) {
    auto table = std::shared_ptr<NVRecordingTable>(MakeTable({"a", "b"}));
    KVDynamic dynamic(table);
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // The capital umlaut shows that lower-casing reaches beyond ASCII letters. The delegate here
    // ignores the filter, so the rebuild still counts both rows.
    center.PostNotificationWithData("Navigator Update Filter", "ÄBc");
    EXPECT_EQ(table->GetFilter(), "äbc");
    EXPECT_EQ(table->calls.back(), "count 2");
    table->calls.clear();
    // From this message until the one that says opening has finished, a change in the script must
    // not rebuild the table.
    center.PostNotification(KVScript::kDocumentBeingOpened);
    center.PostNotification("Buffered Script Changed Message");
    EXPECT_TRUE(table->calls.empty());
    center.PostNotification(KVScript::kDocumentFinishedOpening);
    center.PostNotification("Buffered Script Changed Message");
    // The end of opening and the change after it cause one rebuild between them, not two.
    EXPECT_EQ(table->calls, (std::vector<std::string>{"count 2"}));
}

// A hidden navigator's tables rebuilt every row, reading every scene, for each message they heard;
// they wait until the navigator shows them.
TEST_F(DynamicTableTest, AHiddenTableWaitsUntilItIsShown) {
    auto table = std::shared_ptr<NVRecordingTable>(MakeTable({"a", "b"}));
    KVDynamic dynamic(table);
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    const auto rebuilds = [&table] { return Rebuilds(*table, 2); };
    table->SetVisible(false);
    for (const char* name : {"Active Document Changed", "Scene Numbers Changed",
                             "Buffered Script Changed Message", "document window activated"})
        center.PostNotification(name);
    EXPECT_EQ(0, rebuilds());
    // Shown: the navigator's Show refreshes its panel.
    table->SetVisible(true);
    // One refresh makes up for all four messages missed while hidden, and from then on a message
    // rebuilds the table again.
    dynamic.ValidateAndRefresh();
    EXPECT_EQ(1, rebuilds());
    center.PostNotification("Scene Numbers Changed");
    EXPECT_EQ(1, rebuilds());
}

// Windows taking turns at the front while a script opens rebuilt every row each time; an
// activation that leaves the same script active rebuilds only after some other message was heard.
TEST_F(DynamicTableTest, AnActivationOfTheSameScriptRebuildsOnlyAfterAnotherMessage) {
    auto table = std::shared_ptr<NVRecordingTable>(MakeTable({"a", "b"}));
    KVDynamic dynamic(table);
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    const auto rebuilds = [&table] { return Rebuilds(*table, 2); };
    // The first activation has no earlier script to compare with, so it rebuilds.
    center.PostNotification("Active Document Changed");
    EXPECT_EQ(1, rebuilds());
    center.PostNotification("document window activated");
    center.PostNotification("Active Document Changed");
    EXPECT_EQ(0, rebuilds());
    center.PostNotification("Scene Numbers Changed");
    EXPECT_EQ(1, rebuilds());
    // A selection between activations leaves the rows standing; a message of changed data, which
    // the table only updates some rows for, does not.
    center.PostNotification("Navigator Selected Scene");
    center.PostNotification("Active Document Changed");
    EXPECT_EQ(0, rebuilds());
    center.PostNotificationWithData("Script Note Data Updated", "7");
    // Cleared so that whatever the note's own update told the view is not counted; only the
    // activation below is.
    table->calls.clear();
    center.PostNotification("Active Document Changed");
    EXPECT_EQ(1, rebuilds());
    // Another script active: rebuilt for it.
    auto other = MakeScriptWithSceneList();
    NVScriptPane otherPane(other.get());
    NVActivePaneScope otherActive(&otherPane);
    // No other message came in between, so the change of script alone has to cause this rebuild.
    // The delegate gives two rows for any script, which keeps the count comparable.
    center.PostNotification("Active Document Changed");
    EXPECT_EQ(1, rebuilds());
    EXPECT_EQ(other.get(), table->GetScript());
}

TEST_F(DynamicTableTest, ExportWritesEveryRowQuotedAfterTheKeys) {
    class Exporter : public KVDynamicTableExporter {};
    auto exporter = std::make_shared<Exporter>();
    class ExportingDelegate : public NameDelegate {
    public:
        using NameDelegate::NameDelegate;
        // Lets the test set the exporter late, so the same table can first be exported without
        // one.
        void Use(const std::shared_ptr<KVDynamicTableExporter>& e) { SetExporter(e); }
    };
    auto delegate =
        std::make_shared<ExportingDelegate>(std::vector<std::string>{"say \"hi\"", "a", "a"}, mPrefs);
    NVRecordingTable table("T", delegate);
    table.Rebuild();
    EXPECT_EQ(table.Export(), std::make_pair(false, std::string(KVDynamicTable::kNoExportHandler)));
    delegate->Use(exporter);
    // The export goes to a real file that is read back below, so it needs the platform's file
    // system and streams. Both factories are shared state and are reset once the export is done.
    KVFileSystemFactory::SetInstance(std::make_unique<KMFileSystemFactory>());
    KVStreamFactory::SetInstance(std::make_unique<KMStreamFactory>());
    const std::string path =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/nv-export.csv";
    std::string proposed;
    std::pair<bool, std::string> result;
    {
        // The chooser stands in for the save panel: it notes the proposed name and answers the
        // path. The block around it ends the swap before the cancelled export further down sets
        // its own chooser.
        const kvtest::SeamSwap chooser(&KVDynamicTableExporter::SetFileChooser,
                                       [&](const std::string& name, const std::string&) {
                                           proposed = name;
                                           return std::optional<std::string>(path);
                                       });
        result = table.Export();
    }
    KVFileSystemFactory::Reset();
    KVStreamFactory::Reset();
    EXPECT_EQ(result, std::make_pair(true, std::string(KVDynamicTableExporter::kExported)));
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file starts with the UTF-8 byte order mark. The header holds the keys of the row's
    // cells, so "UniqueId" is there although no column shows it. A quote inside a text is doubled,
    // rows that share a name are all written, and no line feed follows the last row.
    EXPECT_EQ(
        text,
        "\xEF\xBB\xBF\"Order\",\"Name\",\"UniqueId\"\n\"1\",\"say \"\"hi\"\"\",\"0\"\n\"2\",\"a\",\"1\"\n"
        "\"3\",\"a\",\"2\"");
    EXPECT_NE(proposed.find(" T.csv"), std::string::npos);

    // Before, a cancelled panel answered failure, which the navigator showed as an export error.
    std::remove(path.c_str());
    // SetFileChooser answers the chooser it replaces, so this variable holds the earlier one,
    // which is put back below. The new one answers no path, as a cancelled panel does.
    const auto cancelling = KVDynamicTableExporter::SetFileChooser(
        [](const std::string&, const std::string&) { return std::optional<std::string>(); });
    EXPECT_EQ(table.Export(), std::make_pair(true, std::string(KVDynamicTableExporter::kCanceled)));
    KVDynamicTableExporter::SetFileChooser(cancelling);
    // The earlier file was removed first, so finding none here proves that the cancelled export
    // wrote nothing.
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST_F(DynamicTableTest, ExportKeepsCommasAndLineFeedsInsideQuotesAndReportsAFileItCannotWrite) {
    class Exporter : public KVDynamicTableExporter {};
    class ExportingDelegate : public NameDelegate {
    public:
        using NameDelegate::NameDelegate;
        void Use(const std::shared_ptr<KVDynamicTableExporter>& e) { SetExporter(e); }
    };
    // One name for each hard case: a comma with a line feed, a tab, and a letter of two UTF-8
    // bytes beside double quotes.
    auto delegate = std::make_shared<ExportingDelegate>(
        std::vector<std::string>{"Smith, John\nJr.", "a\tb", "\xC3\x89mile \"E\""}, mPrefs);
    NVRecordingTable table("Char", delegate);
    table.Rebuild();
    // The table holds its exporter weakly: the delegate's owner keeps it.
    const auto exporter = std::make_shared<Exporter>();
    delegate->Use(exporter);
    // An empty text is two double quotes.
    EXPECT_EQ("\"\"", exporter->QuoteField(""));
    KVFileSystemFactory::SetInstance(std::make_unique<KMFileSystemFactory>());
    KVStreamFactory::SetInstance(std::make_unique<KMStreamFactory>());
    const std::string folder = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    const std::string path = folder + "/nv-export-cells.csv";
    // The chooser reads this variable by reference each time it is asked, so assigning to it later
    // sends the next export elsewhere.
    std::string chosen = path;
    const kvtest::SeamSwap chooser(
        &KVDynamicTableExporter::SetFileChooser,
        [&](const std::string&, const std::string&) { return std::optional<std::string>(chosen); });
    EXPECT_EQ(table.Export(), std::make_pair(true, std::string(KVDynamicTableExporter::kExported)));
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Line feed, tab and the two-byte letter are written as they are; the quotes around each field
    // keep them inside their cell, and only double quotes are changed.
    EXPECT_EQ(text,
              "\xEF\xBB\xBF\"Order\",\"Name\",\"UniqueId\"\n\"1\",\"Smith, "
              "John\nJr.\",\"0\"\n\"2\",\"a\tb\",\"1\"\n"
              "\"3\",\"\xC3\x89mile \"\"E\"\"\",\"2\"");
    // A spreadsheet's reader gets the same cells back.
    if (std::system("python3 -c 'import csv' >/dev/null 2>&1") == 0) {
        const std::string read = folder + "/nv-export-cells.txt";
        // The utf-8-sig encoding drops the byte order mark, which would otherwise stick to the
        // first key, and the empty newline setting leaves line feeds inside quotes to the csv
        // reader. Joined by bars, the header and three rows give twelve cells.
        const std::string command =
            "python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], "
            "encoding='utf-8-sig', newline=''))); open(sys.argv[2], 'w', "
            "encoding='utf-8').write('|'.join(c for r in rows for c in r))\" " +
            path + " " + read;
        ASSERT_EQ(0, std::system(command.c_str()));
        std::ifstream back(read, std::ios::binary);
        const std::string cells((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
        EXPECT_EQ(cells, "Order|Name|UniqueId|1|Smith, John\nJr.|0|2|a\tb|1|3|\xC3\x89mile \"E\"|2");
        std::remove(read.c_str());
    }
    std::remove(path.c_str());

    // A folder that does not exist: the writer is told, and "Exported to CSV." is never answered.
    chosen = folder + "/nv-no-such-folder/out.csv";
    EXPECT_EQ(table.Export(), std::make_pair(false, std::string(KVDynamicTableExporter::kExportError)));
    EXPECT_FALSE(std::ifstream(chosen).good());
    // A file standing where the folder should be.
    { std::ofstream(path) << "x"; }
    chosen = path + "/out.csv";
    EXPECT_EQ(table.Export(), std::make_pair(false, std::string(KVDynamicTableExporter::kExportError)));
    std::remove(path.c_str());
    KVFileSystemFactory::Reset();
    KVStreamFactory::Reset();
}

}  // namespace
