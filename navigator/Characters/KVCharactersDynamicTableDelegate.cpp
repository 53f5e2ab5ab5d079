/*
 * Supplies the characters table with its columns, rows, sort order and edits. PrepareRows gathers
 * the counts into mCharacters and announces them; GetRowCount and MakeRow then read that list, so
 * it has to run before them for the same script. LoadColumns and SaveColumns translate between the
 * table's columns and the layout stored in the script, and both refresh mTraitColumns, from which
 * GetAllColumns answers. Cell edits and row selections are not applied here but sent out through
 * the notification center.
 */
#include "navigator/Characters/KVCharactersDynamicTableDelegate.h"

#include <algorithm>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "collab/Session/KVCollabFactory.h"
#include "navigator/Characters/KVCharacterMessages.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableRows.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Script/KVScript.h"

using KVTableTypes::Cell;
using KVTableTypes::Row;

namespace {

// Decides both the right alignment and the numeric sort. Compared as text, "10" would come before
// "9".
bool IsCountColumn(const std::string& name) {
    return name == KVCharactersDynamicTableDelegate::kDialoguesColumn ||
           name == KVCharactersDynamicTableDelegate::kScenesColumn ||
           name == KVCharactersDynamicTableDelegate::kSpeakingScenesColumn ||
           name == KVCharactersDynamicTableDelegate::kNonSpeakingScenesColumn;
}

// Any name outside the fixed list is treated as a trait by GetColumnKind and dropped by
// LoadColumns unless it was stored with the trait type.
bool IsFixedColumn(const std::string& name) {
    const std::vector<std::string>& fixed = KVCharactersDynamicTableDelegate::GetFixedColumnNames();
    return std::find(fixed.begin(), fixed.end(), name) != fixed.end();
}

std::string Lower(const std::string& text) {
    KVString lower(text);
    lower.ToLower();
    return lower.ToStdString();
}

}  // namespace

// ---- sort settings kept in the script ----

KVDynamicTableDelegatePrefsCharacter::KVDynamicTableDelegatePrefsCharacter()
    : KVDynamicTableDelegateXMLPrefs(&KVScript::GetCharacterTablePrefs, &KVScript::GetCharacterTablePrefs) {}

// ---- columns ----

KVCharactersDynamicTableDelegate::KVCharactersDynamicTableDelegate()
    : KVDynamicTableDelegate(std::make_unique<KVDynamicTableDelegatePrefsCharacter>()) {
    SetExporter(mExporter);
}

// The order here is the order in which the header menu and GetAllColumns list these columns.
const std::vector<std::string>& KVCharactersDynamicTableDelegate::GetFixedColumnNames() {
    static const std::vector<std::string> names = {kCharacterColumn, kDialoguesColumn, kScenesColumn,
                                                   kSpeakingScenesColumn, kNonSpeakingScenesColumn};
    return names;
}

// Trailing spaces of a column name are not part of the trait's name: "Age " and "Age" both give
// "Age". Column names have to pass through here before they are looked up in the traits or stored
// in the layout.
std::string KVCharactersDynamicTableDelegate::TraitOf(const std::string& column) {
    KVString trait(column);
    trait.TrimRight(" ");
    return trait.ToStdString();
}

int KVCharactersDynamicTableDelegate::GetDefaultColumnWidth(const std::string& name) const {
    return name == kCharacterColumn ? 150 : KVDynamicTableDelegate::GetDefaultColumnWidth(name);
}

int KVCharactersDynamicTableDelegate::GetColumnAlignment(const std::string& name) const {
    return IsCountColumn(name) ? KVTableColumn::kRight : KVTableColumn::kLeft;
}

int KVCharactersDynamicTableDelegate::GetColumnKind(const std::string& name) const {
    // Trait cells offer a list of values, which GetValueList fills with the trait's attribute
    // names.
    return IsFixedColumn(name) ? KVTableColumn::kText : KVTableColumn::kValueList;
}

// The titles of menu commands are not columns. Mapping them to kDoNotAddColumn keeps a chosen
// command from turning into a column with that title.
KVTableColumn KVCharactersDynamicTableDelegate::MakeColumn(const std::string& name) const {
    static const std::vector<std::string> menuTitles = {kAddTrait, kHideTrait, kRenameTrait, kDeleteTrait,
                                                        kShowHideTraits};
    if (std::find(menuTitles.begin(), menuTitles.end(), name) != menuTitles.end())
        return KVDynamicTableDelegate::MakeColumn(kDoNotAddColumn);
    return KVDynamicTableDelegate::MakeColumn(name);
}

// Rebuilds the columns from the stored layout, skipping traits with a blank name and names that
// are neither traits nor fixed columns. The stored type is tested first, so a trait that shares
// its name with a fixed column is still read as a trait.
std::vector<KVTableColumn> KVCharactersDynamicTableDelegate::LoadColumns(KVScript* script) {
    mTraitColumns.clear();
    std::vector<KVTableColumn> columns;
    if (!script) return columns;
    bool hasCharacter = false;
    for (const KVTableColumnSpec& stored : script->GetTableColumns(kTableKey)) {
        std::string name;
        if (stored.userType == kTraitColumnType) {
            name = TraitColumnName(TraitOf(stored.name));
            if (TraitOf(stored.name).empty()) continue;
            mTraitColumns.push_back(name);
        } else if (IsFixedColumn(stored.name)) {
            name = stored.name;
        } else {
            continue;
        }
        KVTableColumn column = MakeColumn(name);
        // A stored width of 0 or less keeps the width MakeColumn gave.
        if (stored.width > 0) column.width = stored.width;
        hasCharacter = hasCharacter || name == kCharacterColumn;
        columns.push_back(column);
    }
    // Each row is identified by its character, so a layout without that column gets it appended.
    // An empty layout stays empty, which leaves the choice of default columns to the caller.
    if (!columns.empty() && !hasCharacter) columns.push_back(MakeColumn(kCharacterColumn));
    return columns;
}

// Stores traits under their plain name with kTraitColumnType, and fixed columns with an empty
// type, the form LoadColumns expects. mTraitColumns is refreshed even when nothing ends up being
// saved.
void KVCharactersDynamicTableDelegate::SaveColumns(KVScript* script,
                                                   const std::vector<KVTableColumn>& columns) {
    mTraitColumns.clear();
    if (!script) return;
    KVScript::TableColumns stored;
    for (const KVTableColumn& column : columns) {
        if (IsTraitColumn(column.name)) {
            mTraitColumns.push_back(column.name);
            stored.emplace_back(TraitOf(column.name), column.width, kTraitColumnType);
        } else {
            stored.emplace_back(column.name, column.width, "");
        }
    }
    // Saved on every tab switch: only a layout that changed changes the document. A script that
    // keeps no layout shows the default one, which it need not keep.
    const KVScript::TableColumns& kept = script->GetTableColumns(kTableKey);
    if (stored == kept) return;
    if (kept.empty()) {
        const std::vector<KVTableColumn> defaults = GetDefaultColumns(script);
        // Both ranges are given with their ends, so a different number of columns counts as a
        // difference too. Widths are compared as well: resizing the single default column is
        // enough to have the layout stored.
        const bool asDefault = std::equal(defaults.begin(), defaults.end(), columns.begin(), columns.end(),
                                          [](const KVTableColumn& a, const KVTableColumn& b) {
                                              return a.name == b.name && a.width == b.width;
                                          });
        if (asDefault) return;
    }
    script->SetTableColumns(kTableKey, stored);
    script->PostDocModified();
}

std::vector<std::string> KVCharactersDynamicTableDelegate::GetValueList(KVScript* script,
                                                                        const std::string& column) {
    if (!script || !script->GetCharacterTraits() || !IsTraitColumn(column)) return {};
    return script->GetCharacterTraits()->GetAttributeNames(TraitOf(column));
}

std::vector<KVTableColumn> KVCharactersDynamicTableDelegate::GetAllColumns() const {
    std::vector<KVTableColumn> columns;
    // These are the trait columns of the last load or save, not all traits of the script.
    for (const std::string& trait : mTraitColumns) columns.push_back(MakeColumn(trait));
    for (const std::string& name : GetFixedColumnNames()) columns.push_back(MakeColumn(name));
    return columns;
}

std::vector<KVTableColumn> KVCharactersDynamicTableDelegate::GetDefaultColumns(KVScript*) {
    return {MakeColumn(kCharacterColumn)};
}

// ---- rows ----

void KVCharactersDynamicTableDelegate::PrepareRows(KVScript* script) {
    // The counts are the navigator's own: the writer's cast-report options are not read or
    // written here.
    *mCharacters = script ? mGatherer.Gather(*script) : KVCharacterDataList();
    // Remembered so that GetRowCount answers 0 for any other script, whose rows these counts do
    // not describe.
    mGatheredScript = script;
    // The list is overwritten in place, not replaced by a new object, so a weak pointer from an
    // earlier message still reaches the current counts. The message itself lasts only for this
    // dispatch.
    const KVCastReportDataGathered message(mCharacters);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
}

void KVCharactersDynamicTableDelegate::RowsRebuilt(KVScript* script, KVDynamicTable& table) {
    // In a collaboration session the table is disabled; without a script, or outside a session, it
    // is enabled again.
    const bool inSession = script && KVCollabFactory::GetInstance().IsSessionDocument(script->GetOwner());
    table.SetEnabled(!inSession);
}

int KVCharactersDynamicTableDelegate::GetRowCount(KVScript* script, bool) {
    return script && script == mGatheredScript ? static_cast<int>(mCharacters->size()) : 0;
}

// Only the cell text is lowered, so the filter must arrive in lower case. Any cell may match,
// including counts and traits whose columns are hidden, since MakeRow fills them all: the filter
// "3" finds a character with 13 dialogues.
bool KVCharactersDynamicTableDelegate::RowMatchesFilter(const Row& row, const std::string& filter) const {
    if (filter.empty()) return true;
    return std::any_of(row.begin(), row.end(),
                       [&](const Cell& cell) { return Lower(cell.text).find(filter) != std::string::npos; });
}

// An empty row means that there is nothing to show at this index, because it is out of range or
// because the filter leaves the character out. Callers must expect fewer filled rows than
// GetRowCount announces.
Row KVCharactersDynamicTableDelegate::MakeRow(int index, KVScript* script, KVDynamicTable& table, bool) {
    if (!script || index < 0 || static_cast<std::size_t>(index) >= mCharacters->size()) return {};
    const KVCharacterData& character = (*mCharacters)[static_cast<std::size_t>(index)];
    const int scenes = static_cast<int>(character.scenes.size());
    const int speaking = static_cast<int>(character.speakingScenes.size());
    // Each count is kept twice, as text to show and filter by and as a number for IsRowGreater.
    const auto count = [](const char* key, int value) {
        return Cell(key, std::to_string(value), static_cast<float>(value));
    };
    Row row = {Cell(kCharacterColumn, character.name), count(kDialoguesColumn, character.dialogues),
               count(kScenesColumn, scenes), count(kSpeakingScenesColumn, speaking),
               count(kNonSpeakingScenesColumn, scenes - speaking)};
    if (const KVCharacterTraits* traits = script->GetCharacterTraits())
        for (const auto& [trait, id] : traits->GetTraits())
            row.emplace_back(TraitColumnName(trait), traits->GetCharacterTrait(character.name, trait));
    if (!RowMatchesFilter(row, table.GetFilter())) return {};
    return row;
}

// A strict order: two rows equal in the sort column fall back to the character's name, and a row
// is never greater than an equal one. An empty sort column sorts by name.
bool KVCharactersDynamicTableDelegate::IsRowGreater(const Row& rowA, const Row& rowB,
                                                    const std::string& sortColumn) const {
    const std::string column = sortColumn.empty() ? std::string(kCharacterColumn) : sortColumn;
    if (IsCountColumn(column)) {
        const float a = KVTableTypes::GetCellNumber(rowA, column);
        const float b = KVTableTypes::GetCellNumber(rowB, column);
        if (a != b) return a > b;
    } else {
        const int order = KVString(GetCellText(rowA, column)).CompareNoCase(GetCellText(rowB, column));
        if (order != 0) return order > 0;
    }
    // Names that differ only in case still order apart (the table's build order breaks the rest).
    const std::string nameA = GetCellText(rowA, kCharacterColumn);
    const std::string nameB = GetCellText(rowB, kCharacterColumn);
    const int order = KVString(nameA).CompareNoCase(nameB);
    // For "Anna" and "anna" the comparison without case gives 0, and the byte order then puts
    // "anna" after "Anna", because 'a' is greater than 'A'.
    return order != 0 ? order > 0 : nameA > nameB;
}

// Sends the edit with its text trimmed and its key reduced to the plain trait name, together with
// the character's name as the row key. The row and the traits are not changed here; that is left
// to whoever receives the message, and the document is marked modified after the dispatch.
void KVCharactersDynamicTableDelegate::ApplyRowCellEdit(KVScript* script, const Row& row, const Cell& cell) {
    Cell edited = cell;
    edited.text = KVCharacterTraits::TrimName(cell.text);
    edited.key = TraitOf(cell.key);
    const KVTableCellUpdateMessage message(edited, GetCellText(row, kCharacterColumn));
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
    if (script) script->PostDocModified();
}

void KVCharactersDynamicTableDelegate::RowSelected(const Row& cells, const KVTableColumn&) {
    KVNotificationCenter::GetInstance().PostNotificationWithData(kSelectedCharacter,
                                                                 GetCellText(cells, kCharacterColumn));
}

// The answer does not depend on which notification came: with a script and at least one row the
// table is rebuilt, otherwise nothing happens.
int KVCharactersDynamicTableDelegate::GetRowToSelect(const KVDynamicTableRows& rows, const KVNotification&,
                                                     KVScriptPaneInterface*, KVDynamicTable& table) {
    return table.GetScript() && !rows.Empty() ? kRebuildAll : kNothing;
}
