#pragma once
// KMCastListTableViewController: the table model of a cast list, with rows reordered by dragging.

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>

#include "script/Paragraphs/KVCastMemberList.h"

class KVNavCastListController;

// One row per member of a cast list it holds by value: the name in the "Character" column, an
// icon telling a speaking member from a non-speaking one in the other. An edited name goes to the
// cast-list pane's model as a rename in its current scene (nothing without a pane). Rows dragged
// within the table carry their row numbers under the drag type kDragType; a drop between rows
// moves the first dragged row there and reports the new order, a drop onto a row is refused.
// The script cast list dialog uses it for its custom order; a table whose owner keeps no order
// uses KMCastListTableViewNoDragController. Main thread only.
class KMCastListTableViewController : public QAbstractTableModel {
public:
    static constexpr int kNameColumn = 0;
    static constexpr int kIconColumn = 1;
    static constexpr const char* kNameColumnTitle = "Character";
    // The drag type of rows dragged in a cast list table; its data is the row numbers.
    static constexpr const char* kDragType = "application/x-korvel-CastListDragAndDropDataType";

    explicit KMCastListTableViewController(QObject* parent = nullptr);

    // Takes a copy of the list and the pane whose model renames (may be null; not owned).
    void SetData(const KVCastMemberList& castList, KVNavCastListController* controller);
    // The list in its current order.
    KVCastMemberList GetCastList() const { return mCastList; }
    // The row must lie inside the list.
    std::string NameAtRow(int row) const;
    // The first row whose name equals the name byte for byte; -1 when none.
    int FindRowWithName(const std::string& name) const;
    // Called after a drop changed the order (the owner's document is then changed).
    void SetOrderChangedHandler(std::function<void()> handler) { mOrderChanged = std::move(handler); }

    virtual bool SupportsDragAndDrop() const { return true; }

    // ---- QAbstractTableModel ----
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    // Moves the row and answers false, so that the view removes nothing after the move.
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

    // The icons of speaking and non-speaking members.
    static QIcon SpeakingIcon();
    static QIcon NonSpeakingIcon();

private:
    KVCastMemberList mCastList;
    KVNavCastListController* mController = nullptr;
    std::function<void()> mOrderChanged;
};

// The same table without dragging: its rows keep their order.
class KMCastListTableViewNoDragController : public KMCastListTableViewController {
public:
    using KMCastListTableViewController::KMCastListTableViewController;
    bool SupportsDragAndDrop() const override { return false; }
};
