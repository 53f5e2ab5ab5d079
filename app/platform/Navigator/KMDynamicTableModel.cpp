/*
 * Answers a Qt view's questions about cells, headers and flags by asking the table each time; the
 * row count is the one piece of table state kept here. When the table has changed its rows it
 * calls one of the notifiers, which adjusts the count between Qt's begin and end calls or emits a
 * change signal. Changes of columns come as pairs of calls around the table's own edit, because
 * the column count is read live.
 */
#include "app/platform/Navigator/KMDynamicTableModel.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

#include "Common/Graphics/KVColor.h"
#include "app/platform/Navigator/KMDynamicTable.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"

namespace {

constexpr int kSwatchSize = 12;

// Every result also centres vertically; a value that is none of the three named cases falls back
// to left.
Qt::Alignment ToQtAlignment(int alignment) {
    switch (alignment) {
        case KVTableColumn::kCentre:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case KVTableColumn::kRight:
            return Qt::AlignRight | Qt::AlignVCenter;
        case KVTableColumn::kJustified:
            return Qt::AlignJustify | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// No alpha is passed, so Qt's default applies and the result is opaque.
QColor ToQColor(const KVColor& color) {
    return QColor::fromRgba64(static_cast<quint16>(color.GetRed()), static_cast<quint16>(color.GetGreen()),
                              static_cast<quint16>(color.GetBlue()));
}

QImage Swatch(const KVColor& color) {
    QImage image(kSwatchSize, kSwatchSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; the corners outside the rounded shape would show
    // them without this fill.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 0, 90));
    painter.setBrush(ToQColor(color));
    // The half-pixel inset puts the one-pixel outline on pixel centres, from 0.5 to 11.5, so
    // antialiasing does not smear it over two pixels.
    painter.drawRoundedRect(QRectF(0.5, 0.5, kSwatchSize - 1, kSwatchSize - 1), 3, 3);
    return image;
}

}  // namespace

KMDynamicTableModel::KMDynamicTableModel(KMDynamicTable& table) : mTable(table) {}

// Rows exist under the invisible root only: a valid parent is a cell, and cells have no children.
int KMDynamicTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mRowCount;
}

int KMDynamicTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mTable.GetColumnCount();
}

QVariant KMDynamicTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const KVTableColumn column = mTable.ColumnAt(index.column());
    if (column.name.empty()) return {};
    const int kind = mTable.GetDelegate()->GetColumnKind(column.name);
    switch (role) {
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(ToQtAlignment(column.alignment));
        case Qt::DisplayRole:
        case Qt::EditRole:
        case Qt::ToolTipRole: {
            // Columns drawn as pictures give no text, edit value or tool tip, so the raw cell text
            // never appears beside the image.
            if (kind == KVTableColumn::kColorIndexImage || kind == KVTableColumn::kColorSwatch) return {};
            return QString::fromStdString(mTable.GetCell(index.row(), column.name).text);
        }
        case Qt::DecorationRole: {
            if (kind == KVTableColumn::kColorIndexImage) {
                const KVTableTypes::Cell cell = mTable.GetCell(index.row(), column.name);
                const QImage& image = KMDynamicTable::GetListImage(static_cast<int>(cell.number));
                // A null image becomes an empty variant, so the view sees no decoration at all.
                return image.isNull() ? QVariant() : QVariant(image);
            }
            if (kind == KVTableColumn::kColorSwatch) {
                const std::string text = mTable.GetCell(index.row(), column.name).text;
                const KVColor color = KVColor::FromName(text);
                // Empty text and the two colours None and Unset leave the cell blank instead of
                // drawing a swatch.
                if (text.empty() || color == KVColor::None || color == KVColor::Unset) return {};
                return Swatch(color);
            }
            return {};
        }
        default:
            return {};
    }
}

QVariant KMDynamicTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    const KVTableColumn column = mTable.ColumnAt(section);
    if (role == Qt::DisplayRole) return QString::fromStdString(column.name);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(ToQtAlignment(column.alignment));
    return {};
}

// Value-list columns alone are editable; the view's EditCell relies on this flag to refuse the
// others.
Qt::ItemFlags KMDynamicTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const std::string name = mTable.ColumnAt(index.column()).name;
    if (mTable.GetDelegate()->GetColumnKind(name) == KVTableColumn::kValueList) flags |= Qt::ItemIsEditable;
    return flags;
}

// A reset makes attached views drop their selection and current cell, even when the count stays
// the same; a negative count is taken as 0.
void KMDynamicTableModel::SetRowCount(int count) {
    beginResetModel();
    mRowCount = count < 0 ? 0 : count;
    endResetModel();
}

void KMDynamicTableModel::ReloadRow(int row) {
    if (row < 0 || row >= mRowCount || columnCount() == 0) return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// The range is clamped to the known rows: of 10 rows, 7 to 15 becomes 7 to 9, while 12 to 15
// becomes 12 to 9 and emits nothing.
void KMDynamicTableModel::ReloadRows(int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, mRowCount - 1);
    if (first > last || columnCount() == 0) return;
    emit dataChanged(index(first, 0), index(last, columnCount() - 1));
}

void KMDynamicTableModel::RemoveRows(int row, int count) {
    if (count <= 0 || row < 0 || row + count > mRowCount) return;
    // Qt wants the last row included: removing 2 rows at 3 announces 3 to 4.
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    mRowCount -= count;
    endRemoveRows();
}

void KMDynamicTableModel::InsertRows(int row, int count) {
    // A row equal to the count is allowed and appends.
    if (count <= 0 || row < 0 || row > mRowCount) return;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    mRowCount += count;
    endInsertRows();
}

// Repaints every cell but, unlike a reset, keeps the selection.
void KMDynamicTableModel::ReloadAll() {
    if (mRowCount == 0 || columnCount() == 0) return;
    emit dataChanged(index(0, 0), index(mRowCount - 1, columnCount() - 1));
}

// Opens a reset that EndColumnChange must close; the table alters its columns in between.
void KMDynamicTableModel::BeginColumnChange() {
    beginResetModel();
}

void KMDynamicTableModel::EndColumnChange() {
    endResetModel();
}

void KMDynamicTableModel::HeaderChanged() {
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}
