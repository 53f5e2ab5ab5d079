/*
 * Joins the base table's rows and columns to a Qt view, with two column numberings in play: the
 * base class and the model use logical indexes, while callers of the overridden GetColumns and
 * GetColumnIndex get the display order the user has dragged the header into. Calls on the table
 * change the base class first or inside the model's begin and end calls, then the view. The view
 * reports clicks, resizes and edits back through the methods at the end, and mArranging and
 * mSelectingRow keep changes made by the table from returning as user actions.
 */
#include "app/platform/Navigator/KMDynamicTable.h"

#include <QAction>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>

#include <array>

#include "Common/Strings/KVString.h"
#include "app/platform/Navigator/KMDynamicTableMenu.h"
#include "app/platform/Navigator/KMDynamicTableModel.h"
#include "app/platform/Navigator/KMDynamicTableView.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"

namespace {

constexpr int kListImageSize = 12;

QImage Dot(const QColor& color) {
    QImage image(kListImageSize, kListImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(130));
    painter.setBrush(color);
    painter.drawEllipse(QRectF(1, 1, kListImageSize - 2, kListImageSize - 2));
    return image;
}

QImage CheckMark() {
    QImage image(kListImageSize, kListImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawPolyline(QPolygonF({QPointF(2, 6), QPointF(5, 9), QPointF(10, 2)}));
    return image;
}

// A head and shoulders; the speaking character's has a speech mark beside it.
QImage CharacterIcon(bool speaking) {
    QImage image(kListImageSize, kListImageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(speaking ? QColor(40, 40, 40) : QColor(150, 150, 150));
    painter.drawEllipse(QRectF(2, 1, 5, 5));
    // Qt counts pie angles in sixteenths of a degree, so this is the upper half of the ellipse,
    // from y 6 to 11, which fits the 12-pixel image.
    painter.drawPie(QRectF(0, 6, 9, 10), 0, 180 * 16);
    if (speaking) {
        painter.setPen(QPen(QColor(40, 40, 40), 1));
        painter.drawLine(QPointF(10, 2), QPointF(10, 6));
    }
    return image;
}

}  // namespace

const QImage& KMDynamicTable::GetListImage(int index) {
    // Painted once, at the first call, and kept for the life of the process, so the returned
    // references stay valid. The order is the index that callers use.
    static const std::array<QImage, 11> images = {
        QImage(),
        Dot(QColor(230, 60, 50)),
        Dot(QColor(245, 150, 40)),
        Dot(QColor(245, 215, 50)),
        Dot(QColor(90, 190, 70)),
        Dot(QColor(60, 120, 230)),
        Dot(QColor(160, 90, 200)),
        Dot(QColor(130, 130, 130)),
        CheckMark(),
        CharacterIcon(true),
        CharacterIcon(false),
    };
    if (index < 0 || index >= static_cast<int>(images.size())) return images[0];
    return images[static_cast<std::size_t>(index)];
}

KMDynamicTable::KMDynamicTable(std::string name, KMDynamicTableView& view,
                               std::shared_ptr<KVDynamicTableDelegate> delegate)
    : KVDynamicTable(std::move(name), std::move(delegate)),
      mView(view),
      mModel(std::make_unique<KMDynamicTableModel>(*this)) {
    // The model has to be attached before the columns load, because AddColumn resizes header
    // sections and these exist only for an attached model's columns.
    mView.setModel(mModel.get());
    mView.SetTable(this);
    LoadColumns();
    ShowSortIndicator();
}

KMDynamicTable::~KMDynamicTable() {
    // The view outlives the table, so both pointers are taken back here, while mModel is still
    // alive; it is destroyed only after this body.
    mView.SetTable(nullptr);
    mView.setModel(nullptr);
}

KVTableColumn KMDynamicTable::ColumnAt(int logicalColumn) const {
    // The qualified call matters: the override in this class returns display order, which would
    // give the wrong column for a logical index once a column has been moved.
    const std::vector<KVTableColumn> columns = KVDynamicTable::GetColumns();
    if (logicalColumn < 0 || logicalColumn >= static_cast<int>(columns.size())) return {};
    return columns[static_cast<std::size_t>(logicalColumn)];
}

int KMDynamicTable::LogicalColumn(int displayColumn) const {
    if (displayColumn < 0 || displayColumn >= GetColumnCount()) return -1;
    return mView.horizontalHeader()->logicalIndex(displayColumn);
}

int KMDynamicTable::DisplayColumn(int logicalColumn) const {
    if (logicalColumn < 0 || logicalColumn >= GetColumnCount()) return -1;
    return mView.horizontalHeader()->visualIndex(logicalColumn);
}

std::vector<KVTableColumn> KMDynamicTable::GetColumns() const {
    const std::vector<KVTableColumn> logical = KVDynamicTable::GetColumns();
    std::vector<KVTableColumn> shown;
    shown.reserve(logical.size());
    const QHeaderView* header = mView.horizontalHeader();
    for (int display = 0; display < static_cast<int>(logical.size()); ++display) {
        // With logical columns A, B, C and C dragged to the front, display 0 maps to logical 2 and
        // the result is C, A, B. While the header's section count differs from the table's, its
        // mapping can't be used and the logical order stands.
        const int index =
            header->count() == static_cast<int>(logical.size()) ? header->logicalIndex(display) : display;
        if (index >= 0 && index < static_cast<int>(logical.size()))
            shown.push_back(logical[static_cast<std::size_t>(index)]);
    }
    return shown;
}

int KMDynamicTable::GetColumnCount() const {
    return static_cast<int>(KVDynamicTable::GetColumns().size());
}

void KMDynamicTable::ReloadRow(int row) {
    mModel->ReloadRow(row);
}

void KMDynamicTable::ReloadAllRows() {
    mModel->ReloadAll();
}

int KMDynamicTable::GetViewWidth() const {
    return mView.width();
}

int KMDynamicTable::GetViewHeight() const {
    return mView.height();
}

bool KMDynamicTable::IsVisible() const {
    // Asks about the window, so a table hidden inside a visible window still answers true.
    const QWidget* window = mView.window();
    return window && window->isVisible();
}

void KMDynamicTable::Resort() {
    KVDynamicTable::Resort();
    ShowSortIndicator();
}

void KMDynamicTable::SetSort(const std::string& column, bool ascending) {
    KVDynamicTable::SetSort(column, ascending);
    ShowSortIndicator();
}

void KMDynamicTable::ShowSortIndicator() {
    const int logical = KVDynamicTable::GetColumnIndex(GetSortColumn());
    QHeaderView* header = mView.horizontalHeader();
    // Setting the indicator would emit the header's sort signal; it is blocked because the sort is
    // already set in the table. A logical index of -1, when the sort column is not shown, leaves
    // the header without an indicator.
    const QSignalBlocker blocker(header);
    header->setSortIndicator(logical, IsSortAscending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int KMDynamicTable::GetSelectedRow() const {
    const QItemSelectionModel* selection = mView.selectionModel();
    if (!selection) return -1;
    const QModelIndexList rows = selection->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void KMDynamicTable::AddColumn(const KVTableColumn& column) {
    if (column.name == KVDynamicTableDelegate::kDoNotAddColumn || IsColumnShown(column.name)) return;
    const int index = GetColumnCount();
    mArranging = true;
    // The base class's column list may change only between the begin and end calls, since the
    // model reads that same list. A new column takes the last logical index, and its section can
    // be sized only after the end call.
    mModel->BeginInsertColumn(index);
    KVDynamicTable::AddColumn(column);
    mModel->EndInsertColumn();
    mView.horizontalHeader()->resizeSection(
        index, column.width > 0 ? column.width : GetPresetColumnWidth(column.name));
    mArranging = false;
}

void KMDynamicTable::RemoveColumn(const std::string& name) {
    const std::string defaultSort = GetDelegate()->GetDefaultSortColumn();
    if (name == defaultSort) return;
    // Moves the sort while the column still exists, so the table is never left sorted by a removed
    // column.
    if (name == GetSortColumn()) SetSort(defaultSort, true);
    const int index = KVDynamicTable::GetColumnIndex(name);
    if (index < 0) return;
    mArranging = true;
    mModel->BeginRemoveColumn(index);
    KVDynamicTable::RemoveColumn(name);
    mModel->EndRemoveColumn();
    mArranging = false;
    // Removing a column shifts the logical indexes after it: sorted by C in A, B, C, the indicator
    // moves from 2 to 1 when A goes.
    ShowSortIndicator();
}

void KMDynamicTable::RenameColumn(const std::string& oldName, const std::string& newName) {
    KVDynamicTable::RenameColumn(oldName, newName);
    mModel->HeaderChanged();
    ShowSortIndicator();
}

void KMDynamicTable::SetEnabled(bool enabled) {
    KVDynamicTable::SetEnabled(enabled);
    mView.setEnabled(enabled);
}

bool KMDynamicTable::IsEnabled() const {
    // Qt also reports a widget as disabled when a parent is, so this can be false after
    // SetEnabled(true).
    return mView.isEnabled();
}

void KMDynamicTable::RemoveAllColumns() {
    mArranging = true;
    mModel->BeginColumnChange();
    KVDynamicTable::RemoveAllColumns();
    mModel->EndColumnChange();
    mArranging = false;
}

void KMDynamicTable::SelectRow(int row) {
    KVDynamicTable::SelectRow(row);
    if (row < 0 || row >= mModel->rowCount()) {
        DeselectAll();
        return;
    }
    // Only the call that found the flag clear resets it, so a nested call can't end the
    // suppression early for the outer one.
    const bool outer = !mSelectingRow;
    mSelectingRow = true;
    mView.selectRow(row);
    if (outer) mSelectingRow = false;
}

void KMDynamicTable::ScrollRowToVisible(int row) {
    if (row < 0 || row >= mModel->rowCount()) return;
    const auto [first, last] = GetVisibleRows();
    // The first and last visible rows may be partly cut off, so they are still passed to scrollTo:
    // with rows 3 to 10 visible, only 4 to 9 return here.
    if (first < row && row < last) return;
    mView.scrollTo(mModel->index(row, 0));
}

void KMDynamicTable::ScrollToLastColumn() {
    mView.horizontalScrollBar()->setValue(mView.horizontalScrollBar()->maximum());
}

void KMDynamicTable::DeselectAll() {
    KVDynamicTable::DeselectAll();
    mView.clearSelection();
}

void KMDynamicTable::SetColumnWidth(const std::string& name, int width) {
    KVDynamicTable::SetColumnWidth(name, width);
    const int index = KVDynamicTable::GetColumnIndex(name);
    if (index < 0) return;
    mArranging = true;
    mView.horizontalHeader()->resizeSection(index, width);
    mArranging = false;
}

int KMDynamicTable::GetColumnWidth(const std::string& name) const {
    const int index = KVDynamicTable::GetColumnIndex(name);
    return index < 0 ? -1 : mView.horizontalHeader()->sectionSize(index);
}

int KMDynamicTable::GetColumnIndex(const std::string& name) const {
    // Returns the display position, which is why the code in this class that needs a logical index
    // calls the base version by name.
    return DisplayColumn(KVDynamicTable::GetColumnIndex(name));
}

void KMDynamicTable::SetRowCount(int count) {
    mModel->SetRowCount(count);
}

void KMDynamicTable::ShowRowChanges(const RowChanges& changes) {
    const int count = GetRowCount();
    // The model must end with exactly the table's count: 10 rows less 2 removed plus 3 inserted
    // has to match 11. If it doesn't, the changes can't be replayed, and the whole table is
    // reloaded or its count reset.
    if (changes.whole || mModel->rowCount() - changes.removed + changes.inserted != count) {
        if (mModel->rowCount() == count)
            mModel->ReloadAll();
        else
            mModel->SetRowCount(count);
        return;
    }
    // A selection the rows' coming and going moves or clears is no choice of the writer's.
    const bool outer = !mSelectingRow;
    mSelectingRow = true;
    // Removal comes first because both steps use the same starting row; the reloaded ranges
    // follow, once the model has its final row numbers.
    if (changes.removed > 0) mModel->RemoveRows(changes.at, changes.removed);
    if (changes.inserted > 0) mModel->InsertRows(changes.at, changes.inserted);
    if (outer) mSelectingRow = false;
    for (const auto& [first, last] : changes.reloaded) mModel->ReloadRows(first, last);
}

std::pair<int, int> KMDynamicTable::GetVisibleRows() const {
    const int count = mModel->rowCount();
    if (count == 0) return {0, -1};
    int first = mView.rowAt(0);
    int last = mView.rowAt(mView.viewport()->height() - 1);
    if (first < 0) first = 0;
    // rowAt gives -1 below the last row, so 5 rows in a tall view yield 0 to 4. An empty table
    // yields 0 to -1, a range that loops skip.
    if (last < 0) last = count - 1;
    return {first, last};
}

KVContextMenuItem KMDynamicTable::ShowContextMenu(const KVContextMenuItem::ItemList& items,
                                                  KVGenericPoint<int> point) {
    return KMDynamicTableMenu::Run(items, mView.horizontalHeader()->mapToGlobal(QPoint(point.x, point.y)));
}

void KMDynamicTable::ClickCell(int row, int column) {
    if (row < 0) row = 0;
    if (row >= mModel->rowCount()) return;
    // SelectRow keeps the selection change from being passed on as a click, so the base ClickCell
    // below reports this click once. If the view ends with no selected row, nothing is edited or
    // reported.
    SelectRow(row);
    if (GetSelectedRow() < 0) return;
    StartEditing(row, column);
    KVDynamicTable::ClickCell(row, column);
}

void KMDynamicTable::StartEditing(int row, int displayColumn) {
    const int logical = LogicalColumn(displayColumn);
    // The view as context object cancels the pending call if the view is destroyed first.
    if (logical < 0 || GetDelegate()->GetColumnKind(ColumnAt(logical).name) != KVTableColumn::kValueList)
        return;
    // Editing starts after the event that asked for it has been handled.
    QTimer::singleShot(0, &mView, [view = &mView, row, logical] { view->EditCell(row, logical); });
}

// ---- the view's reports ----

void KMDynamicTable::HeaderClicked(int logicalColumn) {
    const std::string name = ColumnAt(logicalColumn).name;
    if (name.empty()) return;
    // A click on the sort column flips its direction; one on another column starts ascending.
    // Sorted by A ascending, clicking A gives descending, and clicking B then gives B ascending.
    const bool ascending = name == GetSortColumn() ? !IsSortAscending() : true;
    SetSort(name, ascending);
    Rebuild();
}

void KMDynamicTable::SelectionChanged() {
    const int row = GetSelectedRow();
    // The base class records the row even for a selection made by the table; only the click report
    // after it is held back.
    KVDynamicTable::SelectRow(row);
    if (mSelectingRow) return;
    const QModelIndex current = mView.currentIndex();
    KVDynamicTable::ClickCell(row, current.isValid() ? DisplayColumn(current.column()) : 0);
}

void KMDynamicTable::SectionResized(int logicalColumn, int width) {
    if (mArranging) return;
    const std::string name = ColumnAt(logicalColumn).name;
    if (name.empty()) return;
    // The section already has this width, so the base version only records it; the override would
    // resize the header again.
    KVDynamicTable::SetColumnWidth(name, width);
    ColumnResized();
}

void KMDynamicTable::SectionMoved() {
    if (!mArranging) ColumnMoved();
}

void KMDynamicTable::CellEdited(int row, int logicalColumn, const std::string& text, bool returnPressed) {
    const std::string name = ColumnAt(logicalColumn).name;
    if (name.empty() || row < 0 || row >= GetRowCount()) return;
    // Byte-exact: a change of letter case alone is an edit the writer means.
    if (text != GetCell(row, name).text) EditCell(row, name, text);
    // Return goes on to the same column one row down, and ClickCell ignores a row past the end. In
    // the sort column the edit stays put, because a new value there can change the row's place and
    // row + 1 need not be the next one.
    if (returnPressed && KVString(GetSortColumn()).CompareNoCase(name) != 0)
        ClickCell(row + 1, DisplayColumn(logicalColumn));
}
