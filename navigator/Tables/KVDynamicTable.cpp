/*
 * Keeps the state of one navigator table (script, rows, columns, sort and filter) and leaves to
 * the delegate what the rows hold and where settings are stored. Rebuild fetches the active
 * script, lets the delegate prepare, then either keeps the refreshed rows or builds new ones, and
 * passes the difference to ShowRowChanges. Row numbers in the interface are display indexes, which
 * mRows translates to stored positions. mBusy is set while saved settings are being applied, so
 * that they are not written back. Several view operations do nothing here beyond giving a derived
 * view its hooks.
 */
#include "navigator/Tables/KVDynamicTable.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "navigator/Tables/KVDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamicTableExporter.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Script/KVScript.h"

namespace {

constexpr const char* kCharacterTraitsCategory = "CharacterTraits";

// The widths a column of a known name is first shown with; 40 for any other.
int PresetWidth(const std::string& name) {
    static const std::map<std::string, int> widths = {
        {"Order", 65}, {"Color", 63},         {"Title", 100},         {"Intro", 60}, {"Location", 100},
        {"Time", 61},  {"Scene #", 76},       {"Length", 71},         {"Page", 60},  {"Name", 65},
        {"Type", 65},  {"Date Created", 100}, {"Date Modified", 100},
    };
    const auto it = widths.find(name);
    return it == widths.end() ? 40 : it->second;
}

// When the text is not empty and the last scene of a non-empty list ends at offset 0, the list is
// out of date and is rebuilt first.
void RebuildOutdatedSceneList(KVScript& script) {
    const int count = script.GetSceneCount();
    // An empty text is left out because a scene ending at 0 is correct there; a count of 0 would
    // make the index below negative.
    if (count == 0 || !script.GetText() || script.GetPagedText()->GetTextLength() == 0) return;
    if (script.GetSceneRange(count - 1).end == 0) script.ScriptChanged();
}

}  // namespace

KVDynamicTable::KVDynamicTable(std::string name, std::shared_ptr<KVDynamicTableDelegate> delegate)
    : mName(std::move(name)), mDelegate(std::move(delegate)) {
    UpdateScript();
    // Gives the still empty rows their delegate and sort at once. The delegate must not be null:
    // the sort column is asked of it while none has been set.
    SyncRowOrder();
    KVNotificationCenter::GetInstance().AddObserver(this, kActiveDocumentChanged);
}

KVDynamicTable::~KVDynamicTable() {
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

void KVDynamicTable::Notify(const KVNotification& notification) {
    if (notification.GetName() != kActiveDocumentChanged) return;
    UpdateScript();
    // Columns and sort are loaded again only when the delegate keeps them by document. The columns
    // come first, because ApplySavedSort accepts only a column that is shown.
    if (!mDelegate->DependsOnDocument()) return;
    LoadColumns();
    ApplySavedSort();
}

void KVDynamicTable::UpdateScript() {
    mScript = KVNavigatorPanes::GetActiveScript();
}

void KVDynamicTable::SetFilter(const std::string& text) {
    // Lower-cased once here, so that delegates can compare it with lower-cased row text. The rows
    // do not change until the next rebuild.
    KVString lower(text);
    lower.ToLower();
    mFilter = lower.ToStdString();
}

std::vector<KVTableColumn> KVDynamicTable::GetAllColumns() const {
    return mDelegate->GetAllColumns();
}

std::vector<KVTableColumn> KVDynamicTable::GetMenuColumns() const {
    return mDelegate->GetMenuColumns();
}

bool KVDynamicTable::IsColumnShown(const std::string& name) const {
    const std::vector<KVTableColumn> columns = GetColumns();
    return std::any_of(columns.begin(), columns.end(),
                       [&](const KVTableColumn& c) { return c.name == name; });
}

void KVDynamicTable::DoubleClickCell(int row, int column) {
    if (row < 0) return;
    mDelegate->RowDoubleClicked(GetRow(row), GetColumn(column));
}

KVTableTypes::Cell KVDynamicTable::GetCell(int row, const std::string& columnName) {
    UpdateScript();
    if (!mScript) return {};
    const KVTableTypes::Row* cells = mRows.RowAtDisplayIndex(row);
    // A missing script, row or column gives an empty cell rather than an error, so callers need
    // not check the row first.
    if (!cells) return {};
    const KVTableTypes::Cell* cell = KVTableTypes::FindCell(*cells, columnName);
    return cell ? *cell : KVTableTypes::Cell();
}

void KVDynamicTable::SetCellText(int row, const std::string& columnName, const std::string& text) {
    UpdateScript();
    if (!mScript) return;
    // The edit is made on a copy of the cell. The delegate receives it with the whole row and
    // applies it; mRows is not written here.
    KVTableTypes::Cell cell = GetCell(row, columnName);
    cell.text = text;
    mDelegate->ApplyRowCellEdit(mScript, GetRow(row), cell);
}

std::vector<std::string> KVDynamicTable::GetValueList(const std::string& columnName) {
    if (!mScript) return {};
    return mDelegate->GetValueList(mScript, columnName);
}

void KVDynamicTable::EditCell(int row, const std::string& columnName, const std::string& text) {
    KVUsageAnalytics::TrackEvent("ChangeAttribute", kCharacterTraitsCategory, "");
    SetCellText(row, columnName, text);
}

int KVDynamicTable::FindRowByUniqueId(int id) const {
    for (std::size_t index = 0; index < mRows.Size(); ++index) {
        // The index counts rows as displayed and PositionOf turns it into the stored position, so
        // the result can be passed straight to SelectRow or GetRow.
        const KVTableTypes::Row& cells = mRows.At(mRows.PositionOf(index)).cells;
        if (KVString(KVTableTypes::GetCellText(cells, kUniqueIdColumn)).ToInt() == id)
            return static_cast<int>(index);
    }
    return -1;
}

void KVDynamicTable::SyncRowOrder() {
    // The rows get a bare pointer to the delegate, which the table's shared pointer keeps alive.
    // This sets the order only; rows already present move when Sort is called.
    mRows.SetOrder(mDelegate.get(), GetSortColumn(), IsSortAscending());
}

KVDynamicTable::Rows KVDynamicTable::BuildRows(bool forExport) {
    Rows rows;
    rows.SetOrder(mDelegate.get(), GetSortColumn(), IsSortAscending());
    if (!mScript) return rows;
    const int count = mDelegate->GetRowCount(mScript, forExport);
    for (int index = 0; index < count; ++index) {
        KVTableTypes::Row cells = mDelegate->MakeRow(index, mScript, *this, forExport);
        // An empty row is the delegate's way of leaving an index out, for instance one the filter
        // rejects, so the table can hold fewer rows than GetRowCount gave.
        if (!cells.empty()) rows.Append(std::move(cells));
    }
    rows.Sort();
    return rows;
}

void KVDynamicTable::Rebuild() {
    UpdateScript();
    if (!mScript) {
        Rows before = std::move(mRows);
        mRows = Rows();
        // Fresh rows carry no order of their own, so it is set again even though there is nothing
        // to sort.
        SyncRowOrder();
        ShowRowChanges(CompareRows(before, mRows));
        return;
    }
    RebuildOutdatedSceneList(*mScript);
    // Must come before RefreshRows and MakeRow, which may use what the delegate reads here.
    mDelegate->PrepareRows(mScript);
    // Rows kept from the last rebuild stay in the order they were sorted in, then follow the
    // table's order when it changed meanwhile.
    const bool sameOrder =
        mRows.GetSortColumn() == GetSortColumn() && mRows.IsAscending() == IsSortAscending();
    // Drops changes recorded earlier, so that those taken after RefreshRows are from this rebuild
    // alone.
    mRows.TakeChanges();
    RowChanges changes;
    if (!mDelegate->RefreshRows(mScript, mRows, *this)) {
        // Rows built afresh show what changed against the rows they replace.
        Rows before = std::move(mRows);
        // The old rows were moved out just above and serve only for the comparison.
        mRows = BuildRows(false);
        changes = CompareRows(before, mRows);
    } else {
        if (!sameOrder) {
            SyncRowOrder();
            mRows.Sort();
        }
        changes = TakeRowChanges();
    }
    // The move flag and any changes left over are discarded, as the view is about to be told
    // through `changes`.
    mRows.TakeMoved();
    mRows.TakeChanges();
    ShowRowChanges(changes);
    // Comes last, once the rows are final, so that the delegate can record what they were made
    // from for the next RefreshRows.
    mDelegate->RowsRebuilt(mScript, *this);
}

namespace {

// Adds the display index to the ranges, joining it to the last one when it follows it.
void AddReloaded(std::vector<std::pair<int, int>>& ranges, int row) {
    // With a last range of 2 to 3, row 4 extends it to 2 to 4, while row 6 starts a new range 6 to
    // 6. Rows are expected in rising order.
    if (!ranges.empty() && ranges.back().second + 1 >= row && ranges.back().first <= row) {
        ranges.back().second = std::max(ranges.back().second, row);
        return;
    }
    ranges.emplace_back(row, row);
}

}  // namespace

// Describes the difference as one block of rows removed or inserted plus the rows to reload. Old
// rows A B C D E against new rows A C X E share one row at the start and one at the end, so one
// row is removed at index 1. New row 1 then pairs with old row 2 (both C), and new row 2 pairs
// with old row 3 (D against X), so only row 2 is reloaded.
KVDynamicTable::RowChanges KVDynamicTable::CompareRows(const Rows& before, const Rows& after) {
    RowChanges changes;
    const int oldCount = static_cast<int>(before.Size());
    const int newCount = static_cast<int>(after.Size());
    const auto same = [&](int oldRow, int newRow) {
        return KVTableTypes::SameCells(*before.RowAtDisplayIndex(oldRow), *after.RowAtDisplayIndex(newRow));
    };
    const int shorter = std::min(oldCount, newCount);
    int prefix = 0;
    while (prefix < shorter && same(prefix, prefix)) ++prefix;
    // The suffix may use only rows the prefix left over, or one row would be counted twice. For A
    // A against A the prefix takes the single new row, the suffix stays 0 and one row is removed
    // at index 1.
    int suffix = 0;
    while (suffix < shorter - prefix && same(oldCount - 1 - suffix, newCount - 1 - suffix)) ++suffix;
    changes.at = prefix;
    // At most one of the two counts is above zero; rows replaced one for one appear as reloads.
    changes.removed = std::max(0, oldCount - newCount);
    changes.inserted = std::max(0, newCount - oldCount);
    // After the rows that came or went, the old rows and the new pair up in order.
    for (int row = prefix + changes.inserted; row < newCount - suffix; ++row)
        if (!same(row - changes.inserted + changes.removed, row)) AddReloaded(changes.reloaded, row);
    return changes;
}

KVDynamicTable::RowChanges KVDynamicTable::TakeRowChanges() {
    RowChanges changes;
    Rows::Changes stored = mRows.TakeChanges();
    if (stored.whole) {
        changes.whole = true;
        return changes;
    }
    std::vector<std::pair<int, int>> ranges;
    ranges.reserve(stored.ranges.size());
    for (const auto& [first, last] : stored.ranges) {
        // The stored ranges are in stored positions. Their ends can swap when turned into display
        // indexes, hence the min and max, and the ranges can change order, hence the sort.
        const int a = static_cast<int>(mRows.DisplayIndexOf(first));
        const int b = static_cast<int>(mRows.DisplayIndexOf(last));
        ranges.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(ranges.begin(), ranges.end());
    // Overlapping or adjoining ranges are merged: 0 to 2, 3 to 5 and 8 to 8 become 0 to 5 and 8 to
    // 8.
    for (const auto& [first, last] : ranges) {
        if (!changes.reloaded.empty() && first <= changes.reloaded.back().second + 1)
            changes.reloaded.back().second = std::max(changes.reloaded.back().second, last);
        else
            changes.reloaded.emplace_back(first, last);
    }
    return changes;
}

void KVDynamicTable::ShowRowChanges(const RowChanges&) {
    // Here the details are ignored and only the new row count is passed on.
    SetRowCount(GetRowCount());
}

void KVDynamicTable::UpdateRows(const std::string& name, const std::string& data) {
    UpdateScript();
    // Without data nothing says which rows changed, so all are rebuilt.
    if (data.empty() || !mScript) {
        Rebuild();
        return;
    }
    // The order is set before the delegate touches the rows, so that a changed row is placed by
    // the table's present sort. The two calls below clear old records, so that TakeMoved
    // afterwards speaks only of this update.
    SyncRowOrder();
    const std::size_t before = mRows.Size();
    mRows.TakeMoved();
    mRows.TakeChanges();
    const int row = mDelegate->UpdateRows(name, mRows, data, mScript, *this);
    // A negative result other than kRebuildAll means there is nothing to show.
    if (row == KVDynamicTableDelegate::kRebuildAll) {
        Rebuild();
    } else if (row >= 0) {
        // A changed row that moved, or a count that changed, shifts the rows between.
        if (mRows.Size() != before)
            SetRowCount(GetRowCount());
        else if (mRows.TakeMoved())
            ReloadAllRows();
        else
            ReloadRow(row);
    }
}

void KVDynamicTable::SelectRowForNotification(const KVNotification& notification,
                                              KVScriptPaneInterface* pane) {
    const int row = mDelegate->GetRowToSelect(mRows, notification, pane, *this);
    if (row == KVDynamicTableDelegate::kNothing) return;
    // In this call kRebuildAll does not rebuild anything: it tells the table to clear its
    // selection.
    if (row == KVDynamicTableDelegate::kRebuildAll) {
        DeselectAll();
        return;
    }
    SelectRow(row);
    ScrollRowToVisible(row);
}

void KVDynamicTable::Resort() {
    SyncRowOrder();
    // The rows are sorted before the notification goes out, because an observer may answer it by
    // selecting a row by its display index.
    mRows.Sort();
    SaveSort(GetSortColumn());
    // While mBusy is set the sort comes from the saved settings, so it is neither announced here
    // nor stored by SaveSort.
    if (!mBusy) KVNotificationCenter::GetInstance().PostNotification(kTableSortChanged, GetSubjectSender());
    ReloadAllRows();
}

void KVDynamicTable::ClickCell(int row, int column) {
    if (row < 0) return;
    mDelegate->RowSelected(GetRow(row), GetColumn(column));
}

KVTableTypes::Row KVDynamicTable::GetRow(int row) const {
    const KVTableTypes::Row* cells = mRows.RowAtDisplayIndex(row);
    return cells ? *cells : KVTableTypes::Row();
}

KVTableColumn KVDynamicTable::GetColumn(int index) const {
    const std::vector<KVTableColumn> columns = GetColumns();
    if (index < 0 || static_cast<std::size_t>(index) >= columns.size()) return {};
    // Only the name and alignment are carried over; the kind and width are fixed values, so a
    // delegate handed this column must not read the real ones from it.
    return KVTableColumn(columns[static_cast<std::size_t>(index)].name,
                         columns[static_cast<std::size_t>(index)].alignment, KVTableColumn::kText, 0);
}

KVTableTypes::Row KVDynamicTable::GetRowCells(int row) {
    KVTableTypes::Row cells;
    // One cell for each shown column, in column order, with an empty cell where the row has none.
    // GetRow instead returns the row as the delegate made it.
    for (const KVTableColumn& column : GetColumns()) cells.push_back(GetCell(row, column.name));
    return cells;
}

// ---- settings ----

void KVDynamicTable::LoadColumns() {
    // Keeps ColumnMoved from saving half-filled columns while they are removed and added. The flag
    // is a plain bool, not a count, so this must not be called inside another busy stretch: it
    // would end that one early.
    mBusy = true;
    std::vector<KVTableColumn> columns = mDelegate->LoadColumns(mScript);
    UpdateScript();
    // The scene list is brought up to date before the delegate may be asked for its default
    // columns.
    if (mScript && mScript->AreScenesStale()) mScript->UpdateSceneList();
    if (columns.empty()) columns = mDelegate->GetDefaultColumns(mScript);
    RemoveAllColumns();
    for (const KVTableColumn& column : columns) AddColumn(column);
    mBusy = false;
}

void KVDynamicTable::ApplySavedSort() {
    std::string column = mDelegate->GetSortColumn(mScript);
    // The saved sort can name a column that is no longer shown. The default column then replaces
    // it, while the saved direction is kept.
    if (!IsColumnShown(column)) column = mDelegate->GetDefaultSortColumn();
    const bool ascending = mDelegate->IsSortAscending(mScript);
    mBusy = true;
    SetSort(column, ascending);
    mBusy = false;
}

void KVDynamicTable::SaveState() {
    SaveColumns();
    SaveSort(GetSortColumn());
}

void KVDynamicTable::SaveColumns() {
    mDelegate->SaveColumns(mScript, GetColumns());
}

void KVDynamicTable::SaveSort(const std::string& column) {
    if (!mBusy) mDelegate->SaveSort(mScript, column, IsSortAscending());
}

void KVDynamicTable::RenameColumnAndSave(const std::string& oldName, const std::string& newName) {
    RenameColumn(oldName, newName);
    SaveColumns();
    if (GetSortColumn() == oldName) SaveSort(newName);
    Rebuild();
}

void KVDynamicTable::HideColumn(const std::string& name) {
    // The delegate is told while the column is still in place, so that it can look at it before it
    // goes.
    mDelegate->WillRemoveColumn(name);
    RemoveColumn(name);
    SaveColumns();
}

void KVDynamicTable::ColumnMoved() {
    if (!mBusy) SaveColumns();
}

void KVDynamicTable::ColumnResized() {
    mDelegate->SaveColumns(mScript, GetColumns());
    mDelegate->NoteSettingsChanged(mScript);
}

// ---- header menu ----

KVContextMenuItem::ItemList KVDynamicTable::BuildHeaderMenu(const std::string& column) {
    KVContextMenuItem::ItemList items;
    // A delegate that returns true has supplied the whole menu. Otherwise there is one item for
    // each menu column, checked when that column is shown.
    if (!mDelegate->BuildHeaderMenu(*this, column, items)) {
        for (const KVTableColumn& menuColumn : GetMenuColumns()) {
            auto item =
                std::make_shared<KVContextMenuItem>(menuColumn.name, 0, true, IsColumnShown(menuColumn.name));
            // An empty kind marks a plain column item, as opposed to kSeparatorKind and
            // kCommandKind, which HeaderMenuItemChosen treats differently.
            item->extra1 = "";
            items.push_back(std::move(item));
        }
    }
    const std::string defaultSort = mDelegate->GetDefaultSortColumn();
    // Applies to the delegate's own menus too. The default sort column cannot be switched off from
    // here, as ApplySavedSort falls back on it.
    for (const auto& item : items)
        if (item->title == defaultSort) item->enabled = false;
    return items;
}

void KVDynamicTable::ShowHeaderMenu(KVGenericPoint<int> point, const std::string& column) {
    const KVContextMenuItem chosen = ShowContextMenu(BuildHeaderMenu(column), point);
    // An empty title means nothing was chosen. Separators and items that only open a submenu have
    // no action of their own.
    if (chosen.title.empty() || chosen.extra1 == kSeparatorKind || !chosen.subItems.empty()) return;
    HeaderMenuItemChosen(chosen, column);
}

void KVDynamicTable::HeaderMenuItemChosen(const KVContextMenuItem& item, const std::string& column) {
    if (item.extra1 == kSeparatorKind) return;
    // Choosing an item toggles its column: a shown one is removed, any other is made by the
    // delegate and added.
    if (IsColumnShown(item.title)) {
        mDelegate->WillRemoveColumn(item.title);
        RemoveColumn(item.title);
        SaveColumns();
        if (mName == "Char") KVUsageAnalytics::TrackEvent("ShowHideTrait", kCharacterTraitsCategory, "");
    } else {
        // Read before the rebuild, which may disturb the selection; it is needed again for the
        // click below.
        const int selected = GetSelectedRow();
        bool moveFlag = false;
        const KVTableColumn added = item.extra1 == kCommandKind
                                        ? mDelegate->MakeMenuColumn(item, *this, column, moveFlag)
                                        : mDelegate->MakeColumn(item.title);
        // The delegate can decline by returning a column with this name, and then no column is
        // added and no rebuild follows.
        if (added.name != KVDynamicTableDelegate::kDoNotAddColumn) {
            // The column is added before Rebuild, so that the delegate makes the rows with the
            // column in place.
            AddColumn(added);
            Rebuild();
            ScrollToLastColumn();
            KVNotificationCenter::GetInstance().PostNotificationWithData(kTableColumnAdded, item.title,
                                                                         GetSubjectSender());
            // AddColumn appends, so the last index is the new column. ClickCell ignores a negative
            // row.
            if (moveFlag) ClickCell(selected, GetColumnCount() - 1);
        }
    }
    SaveState();
}

// ---- export ----

std::pair<bool, std::string> KVDynamicTable::Export() {
    const std::shared_ptr<KVDynamicTableExporter> exporter = mDelegate->GetExporter().lock();
    // The exporter is held weakly by the delegate's result, so one that is unset or already gone
    // is reported as a failure with this text.
    if (!exporter) return {false, kNoExportHandler};
    UpdateScript();
    // For this table the rows are built again with forExport set, which lets the delegate give
    // other rows than those on screen. The others export the rows they hold.
    if (mName == "Sc") return exporter->Export(*this, BuildRows(true));
    return exporter->Export(*this, mRows);
}

// ---- view operations ----

void KVDynamicTable::ReloadRow(int) {}

void KVDynamicTable::ReloadAllRows() {}

int KVDynamicTable::GetPresetColumnWidth(const std::string& name) const {
    return PresetWidth(name);
}

std::string KVDynamicTable::GetSortColumn() const {
    // An empty mSortColumn stands for the delegate's default, so callers get a usable name before
    // any sort is set.
    return mSortColumn.empty() ? mDelegate->GetDefaultSortColumn() : mSortColumn;
}

void KVDynamicTable::SetSort(const std::string& column, bool ascending) {
    mSortColumn = column;
    mSortAscending = ascending;
    // Resort reads the column and direction back from the members, so both must be set first.
    Resort();
}

void KVDynamicTable::AddColumn(const KVTableColumn& column) {
    // Refusing a column already shown keeps names unique, which the lookups by name here rely on.
    if (column.name == KVDynamicTableDelegate::kDoNotAddColumn || IsColumnShown(column.name)) return;
    mColumns.push_back(column);
}

void KVDynamicTable::RemoveColumn(const std::string& name) {
    std::erase_if(mColumns, [&](const KVTableColumn& c) { return c.name == name; });
}

void KVDynamicTable::RenameColumn(const std::string& oldName, const std::string& newName) {
    for (KVTableColumn& column : mColumns)
        if (column.name == oldName) column.name = newName;
    if (mSortColumn == oldName) mSortColumn = newName;
}

void KVDynamicTable::SetColumnWidth(const std::string& name, int width) {
    for (KVTableColumn& column : mColumns)
        if (column.name == name) column.width = width;
}

int KVDynamicTable::GetColumnWidth(const std::string& name) const {
    for (const KVTableColumn& column : GetColumns())
        if (column.name == name) return column.width;
    // No column has this name; -1 tells that apart from a width of 0.
    return -1;
}

int KVDynamicTable::GetColumnIndex(const std::string& name) const {
    const std::vector<KVTableColumn> columns = GetColumns();
    for (std::size_t index = 0; index < columns.size(); ++index)
        if (columns[index].name == name) return static_cast<int>(index);
    return -1;
}

void KVDynamicTable::SetRowCount(int) {}

KVContextMenuItem KVDynamicTable::ShowContextMenu(const KVContextMenuItem::ItemList&, KVGenericPoint<int>) {
    // The empty title of this item reads as no choice in ShowHeaderMenu, so without a view the
    // header menu has no effect.
    return {};
}
