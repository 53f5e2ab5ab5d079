/*
 * Serves a copy of a cast list to table views as two columns and sends changes out along two
 * paths. An edited name goes to the pane's controller and leaves the copy untouched, while a drop
 * reorders the copy itself and then calls the order handler. SupportsDragAndDrop governs the drag
 * flags, the drag data and the drop checks alike, so a subclass turns them all off with one
 * override.
 */
#include "app/platform/Characters/KMCastListTableViewController.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <vector>

#include "navigator/Panes/KVNavCastListController.h"

namespace {

// In pixels. PersonIcon draws its shapes at fixed coordinates within these 14 pixels, so a new
// size here would not scale them.
constexpr int kIconSize = 14;

// A head and shoulders; a speaking member's with a speech mark beside it.
QIcon PersonIcon(bool speaking) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(speaking ? QColor(40, 40, 40) : QColor(150, 150, 150));
    painter.drawEllipse(QRectF(2, 1, 5, 5));
    painter.drawRoundedRect(QRectF(0.5, 7, 8, 6), 2, 2);
    if (speaking) {
        painter.setBrush(QColor(40, 110, 200));
        painter.drawEllipse(QRectF(9, 1, 5, 4));
    }
    return QIcon(pixmap);
}

}  // namespace

KMCastListTableViewController::KMCastListTableViewController(QObject* parent) : QAbstractTableModel(parent) {}

void KMCastListTableViewController::SetData(const KVCastMemberList& castList,
                                            KVNavCastListController* controller) {
    // The same list for the same pane shows as it shows: a reset would repaint the whole table
    // (and drop its selection) after every change of the script.
    if (castList == mCastList && controller == mController) return;
    // Both fields change between the two reset calls, because views drop their indexes and read
    // everything again when the reset ends.
    beginResetModel();
    mCastList = castList;
    mController = controller;
    endResetModel();
}

std::string KMCastListTableViewController::NameAtRow(int row) const {
    // at() throws std::out_of_range for a row outside the list; a negative row turns into a huge
    // index and throws as well.
    return mCastList.GetMembers().at(static_cast<std::size_t>(row)).name;
}

int KMCastListTableViewController::FindRowWithName(const std::string& name) const {
    return mCastList.Find(name);
}

int KMCastListTableViewController::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent answers 0; otherwise a view could take the table
    // for a tree.
    return parent.isValid() ? 0 : static_cast<int>(mCastList.GetCount());
}

int KMCastListTableViewController::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant KMCastListTableViewController::data(const QModelIndex& index, int role) const {
    // The row is checked against the present list because the operator[] below checks nothing.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const KVCastMember& member = mCastList.GetMembers()[static_cast<std::size_t>(index.row())];
    if (index.column() == kNameColumn) {
        // The edit role answers the name too, so that an editor opens with the old name in it.
        if (role == Qt::DisplayRole || role == Qt::EditRole) return QString::fromStdString(member.name);
        return {};
    }
    if (role == Qt::DecorationRole) return member.speaking ? SpeakingIcon() : NonSpeakingIcon();
    if (role == Qt::ToolTipRole)
        return member.speaking ? QStringLiteral("Speaking character")
                               : QStringLiteral("Non-speaking character");
    return {};
}

QVariant KMCastListTableViewController::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == kNameColumn ? QString::fromUtf8(kNameColumnTitle) : QString();
}

bool KMCastListTableViewController::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != kNameColumn ||
        index.row() >= rowCount())
        return false;
    if (!mController) return false;
    // The name is held as a copy, since a reload during the rename replaces the list it came from.
    const std::string oldName = NameAtRow(index.row());
    // The pane's model checks the name, renames in its scene and reloads this table.
    mController->RenameCharacter(oldName, value.toString().toStdString());
    // True tells the view that the edit was handed on; the table shows another name only once
    // SetData brings a changed list.
    return true;
}

Qt::ItemFlags KMCastListTableViewController::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // An invalid index stands for the space outside the rows. Only it accepts drops, which keeps a
    // row from being a drop target.
    if (!index.isValid()) return SupportsDragAndDrop() ? flags | Qt::ItemIsDropEnabled : flags;
    // Without a controller setData would refuse the edit, so no editor is offered.
    if (index.column() == kNameColumn && mController) flags |= Qt::ItemIsEditable;
    if (SupportsDragAndDrop()) flags |= Qt::ItemIsDragEnabled;
    return flags;
}

QStringList KMCastListTableViewController::mimeTypes() const {
    return {QString::fromUtf8(kDragType)};
}

QMimeData* KMCastListTableViewController::mimeData(const QModelIndexList& indexes) const {
    if (!SupportsDragAndDrop()) return nullptr;
    std::vector<int> rows;
    // A view passes one index per selected cell, so a row selected in both columns comes twice and
    // is kept once.
    for (const QModelIndex& index : indexes)
        if (index.isValid() && std::find(rows.begin(), rows.end(), index.row()) == rows.end())
            rows.push_back(index.row());
    // Sorting makes the topmost row the first in the data, whatever the order of selection, and
    // that is the row dropMimeData moves.
    std::sort(rows.begin(), rows.end());
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The count comes first, then the rows, each as a 32-bit number: rows 4 and 2 are written as
    // 2, 2, 4. dropMimeData reads in this same order.
    stream << static_cast<qint32>(rows.size());
    for (const int row : rows) stream << static_cast<qint32>(row);
    auto* mime = new QMimeData;
    mime->setData(QString::fromUtf8(kDragType), bytes);
    return mime;
}

Qt::DropActions KMCastListTableViewController::supportedDropActions() const {
    return SupportsDragAndDrop() ? Qt::MoveAction : Qt::IgnoreAction;
}

Qt::DropActions KMCastListTableViewController::supportedDragActions() const {
    return supportedDropActions();
}

bool KMCastListTableViewController::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                                    const QModelIndex& parent) const {
    // Between rows only: a drop onto a row names the row as its parent.
    return SupportsDragAndDrop() && data && data->hasFormat(QString::fromUtf8(kDragType)) &&
           action == Qt::MoveAction && !parent.isValid();
}

bool KMCastListTableViewController::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                                 int column, const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    QDataStream stream(data->data(QString::fromUtf8(kDragType)));
    qint32 count = 0;
    qint32 first = -1;
    stream >> count;
    // A block too short for its count reads as 0 and is refused here; one that ends before the
    // first row is caught by the stream status below.
    if (count <= 0) return false;
    stream >> first;
    if (stream.status() != QDataStream::Ok) return false;
    // A drop below the last row comes as row -1.
    const int target = row < 0 ? rowCount() : row;
    // The old order is kept for comparison, so a drop that changes nothing does not call the
    // handler. The handler runs after the reset has ended and finds the model in its new order.
    const KVCastMemberList before = mCastList;
    beginResetModel();
    mCastList.Move(first, target);
    endResetModel();
    if (!(before == mCastList) && mOrderChanged) mOrderChanged();
    // The move is done: answering true would have the view remove the dragged rows' old places.
    return false;
}

QIcon KMCastListTableViewController::SpeakingIcon() {
    // Drawn on the first call and shared afterwards. A QPixmap needs the application object, so
    // that first call must not come before it exists.
    static const QIcon icon = PersonIcon(true);
    return icon;
}

QIcon KMCastListTableViewController::NonSpeakingIcon() {
    static const QIcon icon = PersonIcon(false);
    return icon;
}
