/*
 * Supplies the default half of the table and delegate protocol, so that a derived delegate
 * overrides just what differs for its table. Sort settings go through the optional settings store,
 * and each path that reads or writes it copes with having none. Column defaults follow from the
 * column's name alone. Row work is left to the derived class through MakeRow; the one row update
 * done here finds a scene's row by its "Order" cell and remakes it in place. Many other hooks do
 * nothing or answer an empty value, kNothing or false, which leaves the decision to the table.
 */
#include "navigator/Tables/KVDynamicTableDelegate.h"

#include <utility>

#include "Common/Strings/KVString.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableExporter.h"
#include "navigator/Tables/KVDynamicTableRows.h"
#include "script/Script/KVScript.h"

KVDynamicTableDelegate::KVDynamicTableDelegate(std::unique_ptr<KVDynamicTableDelegatePrefs> prefs)
    : mPrefs(std::move(prefs)) {}

KVDynamicTableDelegate::~KVDynamicTableDelegate() = default;

// Destroys the previous store, so a pointer taken earlier from GetPrefs must not be used after
// this call.
void KVDynamicTableDelegate::SetPrefs(std::unique_ptr<KVDynamicTableDelegatePrefs> prefs) {
    mPrefs = std::move(prefs);
}

int KVDynamicTableDelegate::GetDefaultColumnWidth(const std::string&) const {
    return 50;
}

int KVDynamicTableDelegate::GetColumnAlignment(const std::string& name) const {
    if (name == kOrderColumn) return KVTableColumn::kRight;
    if (name == kColorColumn) return KVTableColumn::kCentre;
    return KVTableColumn::kLeft;
}

int KVDynamicTableDelegate::IsColorColumn(const std::string& name) const {
    return name == kColorColumn ? 1 : 0;
}

int KVDynamicTableDelegate::GetColumnKind(const std::string& name) const {
    return name == kColorColumn ? KVTableColumn::kColorSwatch : KVTableColumn::kText;
}

// Each part comes from a virtual call, so overriding one getter is enough to change it. With the
// defaults, "Color" gives a centred swatch 50 wide and "Order" a right-aligned text column 50
// wide.
KVTableColumn KVDynamicTableDelegate::MakeColumn(const std::string& name) const {
    return KVTableColumn(name, GetColumnAlignment(name), GetColumnKind(name), GetColumnWidth(name));
}

void KVDynamicTableDelegate::WillRemoveColumn(const std::string&) {}

bool KVDynamicTableDelegate::DependsOnDocument() const {
    return mPrefs && mPrefs->DependsOnDocument();
}

void KVDynamicTableDelegate::SaveSort(KVScript* script, const std::string& column, bool ascending) {
    if (mPrefs) mPrefs->SaveSort(script, column, ascending);
}

// An empty stored name counts as no choice, so callers get the default sort column both without a
// store and before a sort is saved.
std::string KVDynamicTableDelegate::GetSortColumn(const KVScript* script) const {
    std::string column = mPrefs ? mPrefs->GetSortColumn(script) : std::string();
    return column.empty() ? GetDefaultSortColumn() : column;
}

// A store in the user's preferences answers false to ModifiesDocument, so changing a column there
// does not mark the script as changed.
void KVDynamicTableDelegate::NoteSettingsChanged(KVScript* script) {
    if (script && mPrefs && mPrefs->ModifiesDocument(script)) script->PostDocModified();
}

std::vector<std::string> KVDynamicTableDelegate::GetValueList(KVScript*, const std::string&) {
    return {};
}

std::vector<std::string> KVDynamicTableDelegate::GetSubmenuItems(int, KVDynamicTable&) {
    return {};
}

std::vector<KVTableMenuEntry> KVDynamicTableDelegate::GetSubmenuEntries(int id, KVDynamicTable& table) {
    std::vector<KVTableMenuEntry> rows;
    // Each entry gets id 0, so the title is what tells the column entries apart.
    for (const std::string& title : GetSubmenuItems(id, table))
        rows.push_back({title, title == "-" ? KVTableMenuEntry::kSeparator : KVTableMenuEntry::kColumn, 0});
    return rows;
}

KVTableColumn KVDynamicTableDelegate::MakeMenuColumn(const KVContextMenuItem&, KVDynamicTable&,
                                                     const std::string&, bool&) {
    // The reserved name makes the table's AddColumn refuse the column, which is how "nothing to
    // add" is expressed without a null value.
    return MakeColumn(kDoNotAddColumn);
}

bool KVDynamicTableDelegate::BuildHeaderMenu(KVDynamicTable&, const std::string&,
                                             KVContextMenuItem::ItemList&) {
    return false;
}

void KVDynamicTableDelegate::PrepareRows(KVScript*) {}

bool KVDynamicTableDelegate::RefreshRows(KVScript*, KVDynamicTableRows&, KVDynamicTable&) {
    return false;
}

// Handles one notification name and stops at the first row that matches. Rows are walked by
// position, while the answer is a display index, as the table expects.
int KVDynamicTableDelegate::UpdateRows(const std::string& name, KVDynamicTableRows& rows,
                                       const std::string& data, KVScript* script, KVDynamicTable& table) {
    if (name != kScenePropertiesChanged || !script) return kNothing;
    const int offset = KVString(data).ToInt();
    for (std::size_t position = 0; position < rows.Size(); ++position) {
        const int order = KVString(GetCellText(rows.At(position).cells, kOrderColumn)).ToInt();
        // "Order" counts scenes from 1 and GetScene from 0, so "7" reads scene 6. The range check
        // must come first: the rows date from the last build, and the script may have fewer scenes
        // now.
        if (order < 1 || order > script->GetSceneCount()) continue;
        if (script->GetScene(order - 1).GetOffset() != offset) continue;
        KVTableTypes::Row replacement = MakeRow(order - 1, script, table, false);
        // An empty row means the scene no longer belongs in the table. Erasing shifts the
        // positions after it, so the loop ends here and the table is asked for a full rebuild.
        if (replacement.empty()) {
            rows.Erase(position);
            return kRebuildAll;
        }
        // The row may move under the sort: answer where it is shown now.
        return static_cast<int>(rows.DisplayIndexOf(rows.Replace(position, std::move(replacement))));
    }
    return kNothing;
}

void KVDynamicTableDelegate::ApplyCellEdit(KVScript*, const KVTableTypes::Cell&) {}

// The row is dropped here, so ApplyCellEdit sees the edited cell without knowing which row it came
// from.
void KVDynamicTableDelegate::ApplyRowCellEdit(KVScript* script, const KVTableTypes::Row&,
                                              const KVTableTypes::Cell& cell) {
    ApplyCellEdit(script, cell);
}

void KVDynamicTableDelegate::RowsRebuilt(KVScript*, KVDynamicTable&) {}

void KVDynamicTableDelegate::RowDoubleClicked(const KVTableTypes::Row&, const KVTableColumn&) {}

void KVDynamicTableDelegate::RowSelected(const KVTableTypes::Row&, const KVTableColumn&) {}

int KVDynamicTableDelegate::GetRowToSelect(const KVDynamicTableRows&, const KVNotification&,
                                           KVScriptPaneInterface*, KVDynamicTable&) {
    return kNothing;
}

bool KVDynamicTableDelegate::IsSortAscending(const KVScript* script) const {
    return mPrefs ? mPrefs->IsSortAscending(script) : true;
}

std::vector<KVTableColumn> KVDynamicTableDelegate::LoadColumnPrefs() const {
    // The cast gives null both for a missing store and for one that keeps settings in the script,
    // so both cases answer an empty list.
    const auto* user = dynamic_cast<const KVDynamicTableDelegateUserPrefs*>(mPrefs.get());
    return user ? user->LoadColumns(GetAllColumns()) : std::vector<KVTableColumn>();
}

// Does nothing unless the store is on the user's preferences. GetAllColumns is passed along so
// that the keys of hidden columns are cleared too.
void KVDynamicTableDelegate::SaveColumnPrefs(const std::vector<KVTableColumn>& columns) {
    if (auto* user = dynamic_cast<KVDynamicTableDelegateUserPrefs*>(mPrefs.get()))
        user->SaveColumns(GetAllColumns(), columns);
}
