// A table's context menu from its description rows, and the two list operations.

#include "navigator/Tables/KVTableContextMenu.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"

namespace {

// Answers the table's queries with empty or neutral values, except for one submenu kind, so what
// the menu shows depends only on the rows and columns a test supplies.
class MenuDelegate : public KVDynamicTableDelegate {
public:
    std::vector<KVTableColumn> LoadColumns(KVScript*) override { return {}; }
    void SaveColumns(KVScript*, const std::vector<KVTableColumn>&) override {}
    std::vector<KVTableColumn> GetAllColumns() const override { return {}; }
    std::vector<KVTableColumn> GetMenuColumns() const override { return {}; }
    std::vector<KVTableColumn> GetDefaultColumns(KVScript*) override { return {}; }
    bool IsRowGreater(const KVTableTypes::Row&, const KVTableTypes::Row&, const std::string&) const override {
        return false;
    }
    int GetRowCount(KVScript*, bool) override { return 0; }
    KVTableTypes::Row MakeRow(int, KVScript*, KVDynamicTable&, bool) override { return {}; }
    // Kind 5 yields two column titles around a separator, any other kind an empty submenu. The
    // kind comes from the third value of a submenu row such as {"Show/Hide Traits", 2, 5}.
    std::vector<std::string> GetSubmenuItems(int kind, KVDynamicTable&) override {
        return kind == 5 ? std::vector<std::string>{"Gender ", "-", "Age "} : std::vector<std::string>{};
    }
};

TEST(TableContextMenuTest, ColumnRowsCountDownAcrossSubmenusAndAreCheckedWhenShown) {
    KVDynamicTable table("Char", std::make_shared<MenuDelegate>());
    table.AddColumn(KVTableColumn("Gender ", 0, 4, 50));
    KVTableContextMenu menu(&table);
    // The second value of a row picks its form: 0 is a column, 1 a command whose ID is the third
    // value, 2 a submenu whose kind is the third value, 3 a separator.
    const std::vector<KVTableMenuEntry> rows = {{"Scenes", 0, 0}, {"Add Trait...", 1, 10},
                                                {"-", 3, 0},      {"Show/Hide Traits", 2, 5},
                                                {"Empty", 2, 6},  {"Dialogues", 0, 0}};
    const KVContextMenuItem::ItemList items = menu.BuildItems(rows);
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0]->commandID, INT_MAX);
    EXPECT_FALSE(items[0]->marked);
    EXPECT_EQ(items[1]->extra1, "command");
    EXPECT_EQ(items[1]->commandID, 10);
    EXPECT_EQ(items[2]->extra1, "seperator");
    EXPECT_FALSE(items[2]->enabled);
    ASSERT_EQ(items[3]->subItems.size(), 3u);
    // One countdown runs through both levels: "Scenes" took INT_MAX, "Gender " takes the next
    // number, the separator takes none, "Age " gets INT_MAX - 2 and "Dialogues" INT_MAX - 3.
    EXPECT_EQ(items[3]->subItems[0]->commandID, INT_MAX - 1);
    EXPECT_TRUE(items[3]->subItems[0]->marked);
    EXPECT_EQ(items[3]->subItems[2]->commandID, INT_MAX - 2);
    // Kind 6 has no submenu items, so the entry stays in the menu but is disabled.
    EXPECT_FALSE(items[4]->enabled);
    EXPECT_EQ(items[5]->commandID, INT_MAX - 3);
    // The count goes on in a second build.
    EXPECT_EQ(menu.BuildItems({{"Scenes", 0, 0}})[0]->commandID, INT_MAX - 4);
    // A menu built without a table yields no items at all, not even the plain command row.
    EXPECT_TRUE(KVTableContextMenu().BuildItems(rows).empty());
}

TEST(TableContextMenuTest, ItemsAreAddedOncePerTitleAndSeparatorsAlways) {
    KVContextMenuItem::ItemList items;
    EXPECT_TRUE(KVAddContextMenuItem(items, std::make_shared<KVContextMenuItem>("Add", 1, true, false)));
    // The title alone decides: a different ID does not make a second "Add" acceptable, while "add"
    // differs by case and passes. The empty title is also accepted just once.
    EXPECT_FALSE(KVAddContextMenuItem(items, std::make_shared<KVContextMenuItem>("Add", 2, false, true)));
    EXPECT_TRUE(KVAddContextMenuItem(items, std::make_shared<KVContextMenuItem>("add", 3, true, false)));
    EXPECT_TRUE(KVAddContextMenuItem(items, std::make_shared<KVContextMenuItem>("", 4, true, false)));
    EXPECT_FALSE(KVAddContextMenuItem(items, std::make_shared<KVContextMenuItem>("", 5, true, false)));
    KVAddContextMenuSeparator(items);
    KVAddContextMenuSeparator(items);
    // Three accepted items and two separators. A separator added this way is enabled, unlike one
    // built from a row.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_TRUE(items[4]->enabled);
    EXPECT_EQ(items[4]->extra1, "seperator");
}

}  // namespace
