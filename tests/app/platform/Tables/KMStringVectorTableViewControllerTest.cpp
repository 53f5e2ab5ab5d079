// The string list behind a one-column table, with a real table view: what the table shows after
// each replacement of the list, the byte-exact search, the selection's string and the rows
// outside the list.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

#include "app/platform/Tables/KMStringVectorTableViewController.h"

namespace {

using Strings = std::vector<std::string>;

class KMStringVectorTableViewControllerTest : public ::testing::Test {
protected:
    KMStringVectorTableViewControllerTest() { controller.SetTableView(&table); }

    // What the table shows, row by row, as its model answers it.
    Strings Shown() const {
        Strings rows;
        const QAbstractItemModel& model = *table.model();
        for (int row = 0; row < model.rowCount(); ++row)
            rows.push_back(model.data(model.index(row, 0)).toString().toStdString());
        return rows;
    }
    void Select(int row) { table.selectRow(row); }

    QTableView table;
    KMStringVectorTableViewController controller;
};

TEST_F(KMStringVectorTableViewControllerTest, EachReplacementOfTheListReloadsTheTable) {
    QSignalSpy reloads(&controller, &QAbstractItemModel::modelReset);
    struct Step {
        const char* what;
        std::function<void()> edit;
        Strings shown;
    };
    const Strings cast{"ALICE", "BOB", "Zoë", "ALICE"};
    const std::vector<Step> steps{
        {"new list", [&] { controller.SetData(cast); }, cast},
        {"its own list again", [&] { controller.SetData(controller.GetData()); }, cast},
        {"a shorter list", [&] { controller.SetData({"CAROL"}); }, {"CAROL"}},
        {"cleared", [&] { controller.ClearData(); }, {}},
        {"cleared twice", [&] { controller.ClearData(); }, {}},
        {"an empty string is a row",
         [&] {
             controller.SetData({"", "DAN"});
         },
         {"", "DAN"}},
    };
    int expectedReloads = 0;
    for (const Step& step : steps) {
        step.edit();
        EXPECT_EQ(++expectedReloads, reloads.count()) << step.what;
        EXPECT_EQ(step.shown, Shown()) << step.what;
        EXPECT_EQ(step.shown, controller.GetData()) << step.what;
        EXPECT_EQ(1, controller.columnCount()) << step.what;
    }
}

TEST_F(KMStringVectorTableViewControllerTest, TheCopyIsTheControllersOwn) {
    Strings names{"ALICE", "BOB"};
    controller.SetData(names);
    names.push_back("CAROL");
    names[0] = "EVE";
    EXPECT_EQ((Strings{"ALICE", "BOB"}), Shown());
}

TEST_F(KMStringVectorTableViewControllerTest, TheSearchMatchesBytesAndFindsTheFirst) {
    controller.SetData({"ALICE", "BOB", "Zoë", "ALICE", "Bob"});
    struct Case {
        QString text;
        int row;
    };
    for (const Case& c :
         {Case{"ALICE", 0}, Case{"BOB", 1}, Case{"Bob", 4}, Case{"bob", -1}, Case{"Alice", -1},
          Case{QString::fromUtf8("Zoë"), 2}, Case{"Zoe", -1}, Case{"ALIC", -1}, Case{"", -1}})
        EXPECT_EQ(c.row, controller.FindRowWithString(c.text)) << c.text.toStdString();
    controller.ClearData();
    for (const char* text : {"ALICE", "BOB", ""}) EXPECT_EQ(-1, controller.FindRowWithString(text)) << text;
    EXPECT_EQ(0, table.model()->rowCount());
}

TEST_F(KMStringVectorTableViewControllerTest, TheRowsStringIsShownAndCannotBeEdited) {
    controller.SetData({"ALICE", "BOB"});
    const QModelIndex second = controller.index(1, 0);
    EXPECT_EQ(QStringLiteral("BOB"), controller.data(second));
    // Another role gets nothing; the strings cannot be edited in the table.
    EXPECT_FALSE(controller.data(second, Qt::EditRole).isValid());
    EXPECT_FALSE(controller.flags(second) & Qt::ItemIsEditable);
    // An index kept from before the list shrank gets nothing.
    controller.SetData({"ALICE"});
    EXPECT_FALSE(controller.data(second).isValid());
}

TEST_F(KMStringVectorTableViewControllerTest, TheSelectedItemIsTheSelectedRowsString) {
    controller.SetData({"ALICE", "BOB", "CAROL"});
    EXPECT_EQ(-1, controller.SelectedRow());
    EXPECT_EQ("", controller.SelectedItem());
    Select(2);
    EXPECT_EQ(2, controller.SelectedRow());
    EXPECT_EQ("CAROL", controller.SelectedItem());
    Select(0);
    EXPECT_EQ("ALICE", controller.SelectedItem());
    EXPECT_EQ("BOB", controller.StringAtRow(1));
    for (int outside : {-1, 3, 100}) EXPECT_EQ("", controller.StringAtRow(outside)) << outside;
    // A new list drops the selection; the old row means nothing in it.
    Select(2);
    controller.SetData({"DAN"});
    EXPECT_EQ(-1, controller.SelectedRow());
    EXPECT_EQ("", controller.SelectedItem());
    // Without a table nothing is selected.
    KMStringVectorTableViewController alone;
    alone.SetData({"ALICE"});
    EXPECT_EQ(-1, alone.SelectedRow());
    EXPECT_EQ("", alone.SelectedItem());
}

}  // namespace
