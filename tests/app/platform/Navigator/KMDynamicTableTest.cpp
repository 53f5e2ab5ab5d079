// The navigator's Qt table: a view over the table's own rows, sorting from the header, columns
// shown and hidden from the header menu, widths and order kept in the preferences, value-list
// cells edited in a combo box with Return moving down; a rebuild shown to the view row by row,
// with the rows it changed alone repainted.

#include "app/platform/Navigator/KMDynamicTable.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/platform/Navigator/KMDynamicTableMenu.h"
#include "app/platform/Navigator/KMDynamicTableModel.h"
#include "app/platform/Navigator/KMDynamicTableView.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"
#include "script/Script/KVScript.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCScriptFixture.h"

using namespace NavigatorTesting;
using KVTableTypes::Cell;
using KVTableTypes::Row;

namespace {

// A row per name with a "Trait" value-list cell; "Order" is the row's place in the list.
class TraitDelegate : public KVDynamicTableDelegate {
public:
    TraitDelegate(std::vector<std::string> names, std::shared_ptr<NVMemoryPreferences> store)
        : KVDynamicTableDelegate(std::make_unique<KVDynamicTableDelegatePrefsScene>(std::move(store))),
          names(std::move(names)),
          traits(this->names.size()) {}

    std::vector<KVTableColumn> LoadColumns(KVScript*) override { return LoadColumnPrefs(); }
    void SaveColumns(KVScript*, const std::vector<KVTableColumn>& columns) override {
        SaveColumnPrefs(columns);
    }
    std::vector<KVTableColumn> GetAllColumns() const override {
        return {MakeColumn("Order"), MakeColumn("Name"), MakeColumn("Trait"), MakeColumn("Color")};
    }
    std::vector<KVTableColumn> GetMenuColumns() const override { return GetAllColumns(); }
    std::vector<KVTableColumn> GetDefaultColumns(KVScript*) override {
        return {MakeColumn("Order"), MakeColumn("Name"), MakeColumn("Trait")};
    }
    int GetColumnKind(const std::string& name) const override {
        return name == "Trait" ? KVTableColumn::kValueList : KVDynamicTableDelegate::GetColumnKind(name);
    }
    std::vector<std::string> GetValueList(KVScript*, const std::string&) override {
        return {"short", "tall"};
    }
    bool IsRowGreater(const Row& a, const Row& b, const std::string& column) const override {
        if (column == "Order")
            return KVTableTypes::GetCellNumber(a, "Order") > KVTableTypes::GetCellNumber(b, "Order");
        return GetCellText(a, column) > GetCellText(b, column);
    }
    int GetRowCount(KVScript*, bool) override { return static_cast<int>(names.size()); }
    Row MakeRow(int index, KVScript*, KVDynamicTable&, bool) override {
        const auto at = static_cast<std::size_t>(index);
        return {Cell("Order", std::to_string(index + 1), static_cast<float>(index + 1)),
                Cell("Name", names[at]), Cell("Trait", traits[at]), Cell("Color", "#FFFF00000000")};
    }
    void RowSelected(const Row& row, const KVTableColumn&) override {
        selected.push_back(GetCellText(row, "Name"));
    }
    void ApplyRowCellEdit(KVScript*, const Row& row, const Cell& cell) override {
        const int order = static_cast<int>(KVTableTypes::GetCellNumber(row, "Order"));
        traits[static_cast<std::size_t>(order - 1)] = cell.text;
        edits.push_back(GetCellText(row, "Name") + ":" + cell.key + "=" + cell.text);
        // As the script's change message would: the table is rebuilt.
        if (table) table->Rebuild();
    }

    std::vector<std::string> names;
    std::vector<std::string> traits;
    std::vector<std::string> edits;
    std::vector<std::string> selected;  // the rows the delegate was told the writer chose
    KVDynamicTable* table = nullptr;
};

class KMDynamicTableTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
    }
    void TearDown() override {
        mTable.reset();
        mView.reset();
        mActive.reset();
        mPane.reset();
        SCOpenScriptFixture::TearDown();
    }

    KMDynamicTable& MakeTable(std::vector<std::string> names) {
        mTable.reset();
        mView = std::make_unique<KMDynamicTableView>();
        mView->resize(500, 300);
        auto delegate = std::make_shared<TraitDelegate>(std::move(names), mPrefs);
        mDelegate = delegate.get();
        mTable = std::make_unique<KMDynamicTable>("T", *mView, delegate);
        mDelegate->table = mTable.get();
        mTable->ApplySavedSort();
        mTable->Rebuild();
        return *mTable;
    }

    std::vector<std::string> Column(int logical) const {
        std::vector<std::string> texts;
        const QAbstractItemModel* model = mView->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.push_back(model->index(row, logical).data().toString().toStdString());
        return texts;
    }
    std::vector<std::string> HeaderTitles() const {
        std::vector<std::string> titles;
        for (const KVTableColumn& column : mTable->GetColumns()) titles.push_back(column.name);
        return titles;
    }
    int Logical(const std::string& name) const { return mTable->LogicalColumn(mTable->GetColumnIndex(name)); }
    void ShowView() {
        mView->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mView.get()));
    }
    QComboBox* Editor() const { return mView->findChild<QComboBox*>(); }

    std::shared_ptr<NVMemoryPreferences> mPrefs = std::make_shared<NVMemoryPreferences>();
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    std::unique_ptr<KMDynamicTableView> mView;
    std::unique_ptr<KMDynamicTable> mTable;
    TraitDelegate* mDelegate = nullptr;
};

TEST_F(KMDynamicTableTest, TheViewShowsTheTablesOwnRowsAndColumns) {
    KMDynamicTable& table = MakeTable({"ben", "ada", "cy"});
    EXPECT_EQ(mView->model(), &table.GetModel());
    EXPECT_EQ(HeaderTitles(), (std::vector<std::string>{"Order", "Name", "Trait"}));
    EXPECT_EQ(Column(Logical("Name")), (std::vector<std::string>{"ben", "ada", "cy"}));
    // A rebuild is shown without the view keeping rows of its own.
    mDelegate->names = {"dot", "eve", "fay", "gil"};
    mDelegate->traits.assign(4, "");
    table.Rebuild();
    EXPECT_EQ(Column(Logical("Name")), (std::vector<std::string>{"dot", "eve", "fay", "gil"}));
    // A colour cell draws a swatch and no text; a column is first as wide as its delegate says.
    table.HeaderMenuItemChosen(KVContextMenuItem("Color", 0, true, false), "");
    const QModelIndex colour = mView->model()->index(0, Logical("Color"));
    EXPECT_TRUE(colour.data().toString().isEmpty());
    EXPECT_FALSE(colour.data(Qt::DecorationRole).value<QImage>().isNull());
    EXPECT_EQ(table.GetColumnWidth("Color"), mDelegate->GetColumnWidth("Color"));
    EXPECT_EQ(mView->horizontalHeader()->sectionSize(Logical("Color")), mDelegate->GetColumnWidth("Color"));
}

TEST_F(KMDynamicTableTest, HeaderClicksSortAndTurnTheOrderAround) {
    KMDynamicTable& table = MakeTable({"ben", "ada", "cy"});
    QHeaderView* header = mView->horizontalHeader();
    emit header->sectionClicked(Logical("Name"));
    EXPECT_EQ(Column(Logical("Name")), (std::vector<std::string>{"ada", "ben", "cy"}));
    EXPECT_EQ(header->sortIndicatorSection(), Logical("Name"));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    emit header->sectionClicked(Logical("Name"));
    EXPECT_EQ(Column(Logical("Name")), (std::vector<std::string>{"cy", "ben", "ada"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The sort is the table's preference.
    EXPECT_EQ(std::get<std::string>(mPrefs->values.at("SceneDynamic.Sort.by")), "Name");
    EXPECT_EQ(table.GetSortColumn(), "Name");
}

TEST_F(KMDynamicTableTest, TheHeaderMenuShowsAndHidesColumns) {
    KMDynamicTable& table = MakeTable({"ben", "ada"});
    const KVContextMenuItem::ItemList items = table.BuildHeaderMenu("Name");
    QMenu menu;
    KMDynamicTableMenu::Fill(menu, items);
    std::vector<std::string> shown;
    for (QAction* action : menu.actions())
        shown.push_back(action->text().toStdString() + (action->isChecked() ? "+" : "") +
                        (action->isEnabled() ? "" : "!"));
    // The default sort column cannot be hidden.
    EXPECT_EQ(shown, (std::vector<std::string>{"Order+!", "Name+", "Trait+", "Color"}));
    EXPECT_EQ(KMDynamicTableMenu::ItemOf(menu.actions()[3]), items[3].get());

    table.HeaderMenuItemChosen(*items[3], "Name");
    EXPECT_EQ(HeaderTitles(), (std::vector<std::string>{"Order", "Name", "Trait", "Color"}));
    table.HeaderMenuItemChosen(*items[2], "Name");
    EXPECT_EQ(HeaderTitles(), (std::vector<std::string>{"Order", "Name", "Color"}));
    EXPECT_EQ(mView->model()->columnCount(), 3);
    // Hiding the sort column sorts by the default column first.
    table.SetSort("Name", false);
    table.HeaderMenuItemChosen(*items[1], "Name");
    EXPECT_EQ(table.GetSortColumn(), "Order");
    EXPECT_EQ(HeaderTitles(), (std::vector<std::string>{"Order", "Color"}));
    table.RemoveColumn("Order");
    EXPECT_EQ(HeaderTitles(), (std::vector<std::string>{"Order", "Color"}));
}

TEST_F(KMDynamicTableTest, WidthsAndOrderOfTheColumnsAreKeptForTheNextTable) {
    MakeTable({"ben", "ada"});
    QHeaderView* header = mView->horizontalHeader();
    header->resizeSection(Logical("Name"), 140);
    header->moveSection(mTable->GetColumnIndex("Trait"), 0);
    EXPECT_EQ(HeaderTitles(), (std::vector<std::string>{"Trait", "Order", "Name"}));
    EXPECT_EQ(std::get<std::int32_t>(mPrefs->values.at("SceneDynamic.Name.width")), 140);
    EXPECT_EQ(std::get<std::int32_t>(mPrefs->values.at("SceneDynamic.Trait.position")), 1);

    MakeTable({"ben", "ada"});
    EXPECT_EQ(HeaderTitles(), (std::vector<std::string>{"Trait", "Order", "Name"}));
    EXPECT_EQ(mTable->GetColumnWidth("Name"), 140);
    EXPECT_EQ(mView->model()->headerData(0, Qt::Horizontal).toString().toStdString(), "Trait");
}

TEST_F(KMDynamicTableTest, AValueListCellEditsInAComboBoxAndReturnMovesDown) {
    MakeTable({"ben", "ada", "cy"});
    ShowView();
    mTable->ClickCell(0, mTable->GetColumnIndex("Trait"));
    QApplication::processEvents();
    QComboBox* combo = Editor();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1).toStdString(), "tall");
    combo->lineEdit()->setText("tall");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    EXPECT_EQ(mDelegate->edits, (std::vector<std::string>{"ben:Trait=tall"}));
    EXPECT_EQ(Column(Logical("Trait"))[0], "tall");
    // The next row is selected and its cell is being edited.
    EXPECT_EQ(mTable->GetSelectedRow(), 1);
    combo = Editor();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(mView->currentIndex().row(), 1);
    // Escape commits nothing.
    combo->lineEdit()->setText("short");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(mDelegate->edits.size(), 1u);
    EXPECT_EQ(Column(Logical("Trait"))[1], "");
}

// A value differing only in letter case from the cell's was taken for no change, so the writer
// could not correct the capitals of a value.
TEST_F(KMDynamicTableTest, AChangeOfLetterCaseAloneIsKept) {
    MakeTable({"ben"});
    mDelegate->traits = {"tall"};
    mTable->Rebuild();
    mTable->CellEdited(0, Logical("Trait"), "Tall", false);
    mTable->CellEdited(0, Logical("Trait"), "Tall", false);
    EXPECT_EQ(mDelegate->edits, (std::vector<std::string>{"ben:Trait=Tall"}));
    EXPECT_EQ(Column(Logical("Trait"))[0], "Tall");
}

TEST_F(KMDynamicTableTest, ClicksSelectWithinTheRowsOnly) {
    MakeTable({"ben", "ada", "cy"});
    mTable->ClickCell(-5, 0);
    EXPECT_EQ(mTable->GetSelectedRow(), 0);
    mTable->ClickCell(3, 0);
    EXPECT_EQ(mTable->GetSelectedRow(), 0);
    mTable->SelectRow(2);
    EXPECT_EQ(mView->selectionModel()->selectedRows().front().row(), 2);
    mTable->DeselectAll();
    EXPECT_EQ(mTable->GetSelectedRow(), -1);
    // The list images: nothing for -1 and outside the list, the speaking icon for 9.
    EXPECT_TRUE(KMDynamicTable::GetListImage(-1).isNull());
    EXPECT_TRUE(KMDynamicTable::GetListImage(11).isNull());
    EXPECT_FALSE(KMDynamicTable::GetListImage(9).isNull());
    EXPECT_NE(KMDynamicTable::GetListImage(9), KMDynamicTable::GetListImage(10));
}

// A row the table selects itself, following the script, is no choice of the writer's: before, the
// view's selection change echoed it to the delegate, and the tags pane then held that scene as chosen
// in the navigator after an undo or redo re-selected a row.
TEST_F(KMDynamicTableTest, OnlyTheWritersSelectionIsPassedOnAsAChoice) {
    MakeTable({"ben", "ada", "cy"});
    mTable->SelectRow(1);
    mTable->SelectRow(2);
    EXPECT_EQ(std::vector<std::string>{}, mDelegate->selected);
    mView->selectRow(0);
    EXPECT_EQ(std::vector<std::string>{"ben"}, mDelegate->selected);
    // A click the table runs itself (Return in an edited cell moves down) is told once.
    mTable->ClickCell(1, 0);
    EXPECT_EQ((std::vector<std::string>{"ben", "ada"}), mDelegate->selected);
}

}  // namespace

namespace {

// The view's model signals and the viewport's painted rows during one rebuild.
struct RebuildRecord {
    int resets = 0;
    std::vector<std::pair<int, int>> inserted;
    std::vector<std::pair<int, int>> removed;
    std::vector<std::pair<int, int>> changed;
    QRegion painted;
};

class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget& widget) { widget.installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

}  // namespace

// Each rebuild's changes reach the view as rows inserted, removed or changed, never as a reset,
// and the viewport repaints the changed rows alone (before, every rebuild reset the model and
// repainted the whole table).
TEST_F(KMDynamicTableTest, ARebuildShowsItsChangesRowByRow) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<std::pair<int, int>> inserted, removed, changed;
    };
    const std::vector<Case> cases = {
        {"a name changed", {"ann", "bo", "cy", "dee", "ed"}, {}, {}, {{1, 1}}},
        {"nothing changed", {"ann", "bo", "cy", "dee", "ed"}, {}, {}, {}},
        {"a row added", {"ann", "bo", "cy", "new", "dee", "ed"}, {{3, 3}}, {}, {{4, 5}}},
        {"a row removed", {"ann", "bo", "dee", "ed"}, {}, {{2, 3}}, {{2, 3}}},
    };
    MakeTable({"ann", "bee", "cy", "dee", "ed"});
    ShowView();
    PaintRecorder paints(*mView->viewport());
    QAbstractItemModel& model = *mView->model();
    for (const Case& test : cases) {
        RebuildRecord record;
        const auto connections = {
            QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [&] { ++record.resets; }),
            QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                             [&](const QModelIndex&, int a, int b) { record.inserted.emplace_back(a, b); }),
            QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                             [&](const QModelIndex&, int a, int b) { record.removed.emplace_back(a, b); }),
            QObject::connect(&model, &QAbstractItemModel::dataChanged,
                             [&](const QModelIndex& a, const QModelIndex& b) {
                                 record.changed.emplace_back(a.row(), b.row());
                             }),
        };
        QApplication::processEvents();
        paints.painted = QRegion();
        mDelegate->names = test.names;
        mDelegate->traits.assign(test.names.size(), "");
        mTable->Rebuild();
        QApplication::processEvents();
        for (const auto& connection : connections) QObject::disconnect(connection);
        EXPECT_EQ(0, record.resets) << test.what;
        EXPECT_EQ(test.inserted, record.inserted) << test.what;
        EXPECT_EQ(test.removed, record.removed) << test.what;
        EXPECT_EQ(test.changed, record.changed) << test.what;
        EXPECT_EQ(Column(Logical("Name")), test.names) << test.what;
        // Nothing outside the changed rows (and the rows that moved) was repainted, give or take the
        // grid line between two rows.
        QRegion expected;
        for (const auto& [first, last] : test.changed)
            expected += QRect(0, mView->rowViewportPosition(first), mView->viewport()->width(),
                              mView->rowViewportPosition(last) + mView->rowHeight(last) -
                                  mView->rowViewportPosition(first));
        for (const auto& [first, last] : test.inserted)
            expected += QRect(0, mView->rowViewportPosition(first), mView->viewport()->width(),
                              mView->viewport()->height());
        for (const auto& [first, last] : test.removed)
            expected += QRect(0, mView->rowViewportPosition(std::min(first, model.rowCount() - 1)),
                              mView->viewport()->width(), mView->viewport()->height());
        QRegion margin;
        for (const QRect& rect : expected) margin += rect.adjusted(0, -1, 0, 1);
        EXPECT_TRUE((paints.painted - margin).isEmpty())
            << test.what << ": painted " << paints.painted.boundingRect().y() << "+"
            << paints.painted.boundingRect().height();
    }
}

// A selected row that a rebuild removes is no choice of the writer's to pass on.
TEST_F(KMDynamicTableTest, ARowARebuildRemovesIsNoChoiceOfTheWriters) {
    MakeTable({"ann", "bo", "cy"});
    ShowView();
    mTable->SelectRow(2);
    mDelegate->selected.clear();
    mDelegate->names = {"ann", "bo"};
    mDelegate->traits.assign(2, "");
    mTable->Rebuild();
    QApplication::processEvents();
    EXPECT_TRUE(mDelegate->selected.empty());
    EXPECT_EQ(2, mView->model()->rowCount());
}
