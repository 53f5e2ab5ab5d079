// The cast list table's model: rows and icons, names found byte for byte, edits ignored without a
// pane, and rows reordered by drops between rows under the table's own drag type.
#include "app/platform/Characters/KMCastListTableViewController.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <memory>
#include <string>

namespace {

using Model = KMCastListTableViewController;

KVCastMemberList ThreeMembers() {
    KVCastMemberList list;
    list.Add("ANN", {}, true);
    list.Add("BOB", {}, false);
    list.Add("CY", {}, true);
    return list;
}

std::string Order(const Model& model) {
    std::string names;
    for (int row = 0; row < model.rowCount(); ++row) names += model.NameAtRow(row).substr(0, 1);
    return names;
}

TEST(KMCastListTableViewControllerTest, RowsShowNamesAndWhetherTheMemberSpeaks) {
    Model model;
    model.SetData(ThreeMembers(), nullptr);
    ASSERT_EQ(3, model.rowCount());
    EXPECT_EQ("Character", model.headerData(Model::kNameColumn, Qt::Horizontal, Qt::DisplayRole).toString());
    EXPECT_EQ("BOB", model.data(model.index(1, Model::kNameColumn), Qt::DisplayRole).toString());
    const QIcon speaking = model.data(model.index(0, Model::kIconColumn), Qt::DecorationRole).value<QIcon>();
    const QIcon silent = model.data(model.index(1, Model::kIconColumn), Qt::DecorationRole).value<QIcon>();
    EXPECT_EQ(Model::SpeakingIcon().cacheKey(), speaking.cacheKey());
    EXPECT_EQ(Model::NonSpeakingIcon().cacheKey(), silent.cacheKey());
    EXPECT_EQ(1, model.FindRowWithName("BOB"));
    EXPECT_EQ(-1, model.FindRowWithName("Bob"));
    // Without a pane an edited name changes nothing, and names are not offered for editing.
    EXPECT_FALSE(model.flags(model.index(1, Model::kNameColumn)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(1, Model::kNameColumn), QStringLiteral("ROB"), Qt::EditRole));
    EXPECT_EQ("BOB", model.NameAtRow(1));
}

// The list the table shows handed to it again resets nothing (before, every change of the script
// reset the table and repainted all of it); another list resets it.
TEST(KMCastListTableViewControllerTest, TheSameListAgainResetsNothing) {
    Model model;
    model.SetData(ThreeMembers(), nullptr);
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    model.SetData(ThreeMembers(), nullptr);
    EXPECT_EQ(0, resets);
    KVCastMemberList other = ThreeMembers();
    other.Add("DEE", {}, false);
    model.SetData(other, nullptr);
    EXPECT_EQ(1, resets);
    EXPECT_EQ(4, model.rowCount());
}

TEST(KMCastListTableViewControllerTest, ADropBetweenRowsMovesTheFirstDraggedRowAndReportsTheOrder) {
    const struct {
        std::vector<int> dragged;
        int row;  // where the drop falls: before this row, -1 below the last
        bool ontoRow;
        const char* expected;
        bool reported;
    } cases[] = {
        {{0}, 3, false, "BCA", true},    {{0}, -1, false, "BCA", true}, {{2}, 0, false, "CAB", true},
        {{0, 2}, 2, false, "BAC", true}, {{1}, 1, false, "ABC", false}, {{0}, 2, true, "ABC", false},
    };
    for (const auto& c : cases) {
        Model model;
        model.SetData(ThreeMembers(), nullptr);
        int reports = 0;
        model.SetOrderChangedHandler([&reports] { ++reports; });
        QModelIndexList indexes;
        for (const int row : c.dragged) indexes << model.index(row, Model::kNameColumn);
        const std::unique_ptr<QMimeData> mime(model.mimeData(indexes));
        ASSERT_NE(nullptr, mime);
        EXPECT_TRUE(mime->hasFormat(Model::kDragType));
        const QModelIndex parent = c.ontoRow ? model.index(c.row, Model::kNameColumn) : QModelIndex();
        const int row = c.ontoRow ? -1 : c.row;
        EXPECT_EQ(!c.ontoRow, model.canDropMimeData(mime.get(), Qt::MoveAction, row, 0, parent));
        // The move is made by the model itself: the view is told nothing is left to remove.
        EXPECT_FALSE(model.dropMimeData(mime.get(), Qt::MoveAction, row, 0, parent));
        EXPECT_EQ(c.expected, Order(model)) << c.dragged[0] << " to " << c.row;
        EXPECT_EQ(c.reported ? 1 : 0, reports);
        const KVCastMemberList reordered = model.GetCastList();
        std::string names;
        for (const KVCastMember& member : reordered.GetMembers()) names += member.name.substr(0, 1);
        EXPECT_EQ(c.expected, names);
    }
}

TEST(KMCastListTableViewControllerTest, TheNoDragTableNeitherDragsNorTakesDrops) {
    KMCastListTableViewNoDragController model;
    model.SetData(ThreeMembers(), nullptr);
    EXPECT_FALSE(model.flags(model.index(0, Model::kNameColumn)) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    EXPECT_EQ(nullptr, model.mimeData({model.index(0, Model::kNameColumn)}));
    Model dragging;
    dragging.SetData(ThreeMembers(), nullptr);
    const std::unique_ptr<QMimeData> mime(dragging.mimeData({dragging.index(0, Model::kNameColumn)}));
    EXPECT_FALSE(model.canDropMimeData(mime.get(), Qt::MoveAction, 3, 0, QModelIndex()));
    EXPECT_FALSE(model.dropMimeData(mime.get(), Qt::MoveAction, 3, 0, QModelIndex()));
    EXPECT_EQ("ABC", Order(model));
}

}  // namespace
