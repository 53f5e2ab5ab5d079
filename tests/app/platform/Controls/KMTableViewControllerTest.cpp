// The table controllers of the dialogs: the rows they give their table, the names and strings
// they answer, and their selection hook.
#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <QTableView>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/platform/Controls/KMElementsListTableViewController.h"
#include "app/platform/Controls/KMMultiColumnStringTableViewController.h"
#include "script/Elements/KVElement.h"

namespace {

using Row = KMMultiColumnStringTableViewController::Row;

// The order here fixes the rows the test expects: row 0 is "Scene Heading", row 1 is "Action".
KVElementList TwoElements() {
    std::vector<KVElement> elements(2);
    elements[0].SetName("Scene Heading");
    elements[1].SetName("Action");
    return KVElementList(std::move(elements));
}

TEST(KMElementsListTableViewControllerTest, ARowPerElementNamedButShowingNothing) {
    QTableView table;
    KMElementsListTableViewController controller;
    controller.SetTableView(&table);
    controller.SetData(TwoElements());
    ASSERT_EQ(table.model()->rowCount(), 2);
    EXPECT_EQ(controller.NameAtRow(0), "Scene Heading");
    EXPECT_EQ(controller.NameAtRow(1), "Action");
    // The name is reachable only through NameAtRow here; for the default display role the model
    // answers an invalid QVariant, so a view has no text to draw.
    EXPECT_FALSE(table.model()->data(table.model()->index(1, 0)).isValid());
    // With two rows, 2 is the first index past the end. Both it and a negative row must throw
    // instead of reading outside the list.
    EXPECT_THROW(controller.NameAtRow(2), std::out_of_range);
    EXPECT_THROW(controller.NameAtRow(-1), std::out_of_range);
}

TEST(KMMultiColumnStringTableViewControllerTest, AColumnARowLacksShowsEmpty) {
    QTableView table;
    KMMultiColumnStringTableViewController controller;
    controller.SetTableView(&table);
    // Each column name is both the key looked up in a Row and the header text. Its place in the
    // list is the column index, so "count" is column 1.
    controller.SetColumns({"name", "count"});
    controller.SetData({Row{{"name", "ANNA"}, {"count", "12"}}, Row{{"name", "BEN"}}});
    QAbstractItemModel& model = *table.model();
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 1)).toString().toStdString(), "12");
    EXPECT_EQ(model.data(model.index(1, 0)).toString().toStdString(), "BEN");
    // BEN's row has no "count" entry, so a missing column reads as empty, while a missing row
    // throws further down.
    EXPECT_EQ(model.data(model.index(1, 1)).toString().toStdString(), "");
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString().toStdString(), "name");
    EXPECT_EQ(controller.ValueAt(1, "count"), "");
    EXPECT_THROW(controller.ValueAt(2, "name"), std::out_of_range);
    EXPECT_EQ(controller.GetData().size(), 2u);
}

// Counts the calls of the selection hook, so the test can see that the table's selection reaches
// the controller.
class CountingController : public KMMultiColumnStringTableViewController {
public:
    void SelectionChanged() override { ++changes; }
    int changes = 0;
};

TEST(KMTableViewControllerTest, TheSelectionIsFollowedAndTheTableLeftCleanAtTheEnd) {
    QTableView table;
    {
        // The inner scope ends the controller before the table, so the table can still be asked
        // for its model afterwards.
        CountingController controller;
        EXPECT_EQ(controller.SelectedRow(), -1);
        controller.SetTableView(&table);
        controller.SetColumns({"name"});
        controller.SetData({Row{{"name", "A"}}, Row{{"name", "B"}}});
        // The index comes from the table's model, so the data has to be set first. ClearAndSelect
        // selects the cell as well as making it current.
        table.selectionModel()->setCurrentIndex(table.model()->index(1, 0),
                                                QItemSelectionModel::ClearAndSelect);
        EXPECT_EQ(controller.SelectedRow(), 1);
        EXPECT_GT(controller.changes, 0);
    }
    // The view must hold no model once its controller is gone, or it would go on showing rows that
    // nobody answers for.
    EXPECT_EQ(table.model(), nullptr);
}

}  // namespace
