/*
 * Extends the scene table with columns for chosen characters and their arc beats. Two name lists,
 * mCharacterColumns and mArcColumns, are the shared state: they decide how a column is drawn, how
 * it is stored and which extra cells MakeRow appends. A name therefore has to enter its list
 * before MakeColumn is called for it, and leave it when the column goes. LoadColumns rebuilds both
 * lists from the script's preferences and SaveColumns writes the columns back in the same form.
 * Scene fields are left to the base class, whose rows and filter results are extended here.
 */
#include "navigator/Scenes/KVCastListDynamicTableDelegate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Common/Core/KVSeams.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "navigator/Characters/KVCharactersDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableRows.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Messages/KVSelectSceneMessage.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"

using KVTableTypes::Cell;
using KVTableTypes::Row;

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kCastListDynamicTableDelegateCharacterPickerSeam[] =
    "navigator.KVCastListDynamicTableDelegate.CharacterPicker";
using PickerSlot = KVSeamSlot<KVCastListDynamicTableDelegate::CharacterPicker,
                              kCastListDynamicTableDelegateCharacterPickerSeam>;

std::string PickCharacter(const std::string& title, KVScript* script) {
    const auto& picker = PickerSlot::Get();
    // An unset picker, a missing script and a choice that returns no name all give the empty
    // string, which MakeColumn takes as nothing chosen.
    return picker && script ? picker(title, script) : std::string();
}

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool IsBuiltIn(const std::string& name) {
    return Contains(KVSceneDynamicTableDelegate::GetSceneColumnNames(), name);
}

// The plain text of an arc beat up to its first paragraph break.
std::string FirstLine(const KVAttributedString& arc) {
    const std::string text = arc.GetText();
    // Without a break, find gives npos and the whole text is kept; "Meets Ann\rLeaves" gives
    // "Meets Ann".
    return text.substr(0, text.find('\r'));
}

// Cuts by length and does not check the ending, so it may only be given names known to be arc
// columns. A plain character name would lose its last letters.
std::string WithoutArcSuffix(const std::string& column) {
    const std::size_t suffix = std::char_traits<char>::length(KVCastListDynamicTableDelegate::kArcSuffix);
    return column.size() >= suffix ? column.substr(0, column.size() - suffix) : column;
}

}  // namespace

KVCastListDynamicTableDelegate::CharacterPicker KVCastListDynamicTableDelegate::SetCharacterPicker(
    CharacterPicker picker) {
    // Hands back the picker that was set before, so a caller can put it back later.
    return std::exchange(PickerSlot::Get(), std::move(picker));
}

KVCastListDynamicTableDelegate::KVCastListDynamicTableDelegate()
    : KVSceneDynamicTableDelegate(std::make_unique<KVDynamicTableDelegatePrefsCharacter>()) {
    SetExporter(mExporter);
}

bool KVCastListDynamicTableDelegate::IsCharacterColumn(const std::string& name) const {
    return Contains(mCharacterColumns, name);
}

bool KVCastListDynamicTableDelegate::IsArcColumn(const std::string& name) const {
    return Contains(mArcColumns, name);
}

int KVCastListDynamicTableDelegate::GetColumnAlignment(const std::string& name) const {
    // Depends on the list, not on the name itself: a character not yet in mCharacterColumns gets
    // the base class's alignment. Arc columns also take the base's value, since they show text.
    if (IsCharacterColumn(name)) return KVTableColumn::kCentre;
    return KVSceneDynamicTableDelegate::GetColumnAlignment(name);
}

int KVCastListDynamicTableDelegate::GetColumnKind(const std::string& name) const {
    if (IsCharacterColumn(name)) return KVTableColumn::kColorIndexImage;
    return KVSceneDynamicTableDelegate::GetColumnKind(name);
}

// Usually just assembles a column, but the two "show" entries open the picker and, on success, add
// the chosen name to a list, despite the method being const. Code that only wants to display those
// entries must not come through here.
KVTableColumn KVCastListDynamicTableDelegate::MakeColumn(const std::string& requested) const {
    std::string name = requested;
    if (requested == kShowCharacter || requested == kShowCharacterArc) {
        const bool arc = requested == kShowCharacterArc;
        const std::string chosen =
            PickCharacter(arc ? "Show Character Arc" : "Show Character", KVNavigatorPanes::GetActiveScript());
        std::vector<std::string>& list = arc ? mArcColumns : mCharacterColumns;
        // The suffix is appended before the conversion, so the whole column name is upper-cased
        // and compared in that form.
        const std::string column = KVCastMemberList::ToUpperName(arc ? chosen + kArcSuffix : chosen);
        // Tests the chosen name, not the column: after a cancelled arc choice the column would
        // still hold the suffix and so not be empty. A character already listed is refused as
        // well, which prevents a second column of the same name.
        if (chosen.empty() || Contains(list, column)) {
            name = kDoNotAddColumn;
        } else {
            list.push_back(column);
            name = column;
        }
    }
    return KVTableColumn(name, GetColumnAlignment(name), GetColumnKind(name), GetColumnWidth(name));
}

// Keeps the lists in step with the table. A name left behind would still get cells in MakeRow, and
// MakeColumn would refuse to add it again.
void KVCastListDynamicTableDelegate::WillRemoveColumn(const std::string& name) {
    if (const auto it = std::find(mCharacterColumns.begin(), mCharacterColumns.end(), name);
        it != mCharacterColumns.end()) {
        mCharacterColumns.erase(it);
    } else if (const auto arc = std::find(mArcColumns.begin(), mArcColumns.end(), name);
               arc != mArcColumns.end()) {
        mArcColumns.erase(arc);
    }
}

std::vector<KVTableColumn> KVCastListDynamicTableDelegate::LoadColumns(KVScript* script) {
    // Cleared before the script is checked, so a null script leaves no columns of the previous one
    // in the lists.
    mCharacterColumns.clear();
    mArcColumns.clear();
    std::vector<KVTableColumn> columns;
    if (!script) return columns;
    bool hasKey = false;
    for (const KVTableColumnSpec& stored : script->GetCharacterTablePrefs().GetColumns()) {
        std::string name;
        if (stored.userType == kCharacterColumnType) {
            name = stored.name;
            // Listed before MakeColumn below, which reads the list to choose the alignment and
            // kind.
            mCharacterColumns.push_back(name);
        } else if (stored.userType == kCharacterArcColumnType) {
            name = stored.name + kArcSuffix;
            mArcColumns.push_back(name);
        } else if (IsBuiltIn(stored.name)) {
            name = stored.name;
        } else {
            // An entry this table does not know is passed over; the ones after it still count.
            continue;
        }
        KVTableColumn column = MakeColumn(name);
        // A stored width of 0 or less means the default from GetColumnWidth stays.
        if (stored.width > 0) column.width = stored.width;
        hasKey = hasKey || name == GetKeyColumn();
        columns.push_back(column);
    }
    // The key column is added at the end if the stored set lacks it. An empty set stays empty and
    // does not become a table with just the key.
    if (!hasKey && !columns.empty()) columns.push_back(MakeColumn(GetKeyColumn()));
    return columns;
}

// Sorts columns by the two lists, so they must still match the table when this runs. An arc column
// is stored under the bare character name with its own user type, and LoadColumns puts the suffix
// back.
void KVCastListDynamicTableDelegate::SaveColumns(KVScript* script,
                                                 const std::vector<KVTableColumn>& columns) {
    if (!script) return;
    KVNavigatorTablePrefs::Columns stored;
    for (const KVTableColumn& column : columns) {
        if (IsCharacterColumn(column.name))
            stored.emplace_back(column.name, column.width, kCharacterColumnType);
        else if (IsArcColumn(column.name))
            stored.emplace_back(WithoutArcSuffix(column.name), column.width, kCharacterArcColumnType);
        else
            stored.emplace_back(column.name, column.width, "");
    }
    script->GetCharacterTablePrefs().SetColumns(stored);
}

std::vector<KVTableColumn> KVCastListDynamicTableDelegate::GetAllColumns() const {
    std::vector<std::string> characters = mCharacterColumns;
    characters.insert(characters.end(), mArcColumns.begin(), mArcColumns.end());
    // Sorts a copy, leaving the order in which MakeRow appends cells alone. A character's name
    // comes before its arc column, which starts with the same letters.
    std::sort(characters.begin(), characters.end());
    std::vector<KVTableColumn> columns;
    for (const std::string& name : characters) columns.push_back(MakeColumn(name));
    if (!characters.empty()) columns.push_back(MakeColumn("-"));
    for (const std::string& name : GetSceneColumnNames()) columns.push_back(MakeColumn(name));
    return columns;
}

std::vector<KVTableColumn> KVCastListDynamicTableDelegate::GetMenuColumns() const {
    std::vector<KVTableColumn> columns;
    // Built directly because MakeColumn would open the character picker for these two names.
    for (const char* entry : {kShowCharacter, kShowCharacterArc})
        columns.emplace_back(entry, GetColumnAlignment(entry), GetColumnKind(entry), GetColumnWidth(entry));
    columns.push_back(MakeColumn("-"));
    for (const KVTableColumn& column : GetAllColumns()) columns.push_back(column);
    return columns;
}

std::vector<KVTableColumn> KVCastListDynamicTableDelegate::GetDefaultColumns(KVScript*) {
    return {MakeColumn(kPageColumn), MakeColumn(kIntroColumn), MakeColumn(kLocationColumn),
            MakeColumn(kTimeColumn), MakeColumn(kColorColumn), MakeColumn(kSceneNumberColumn)};
}

bool KVCastListDynamicTableDelegate::RowMatchesFilter(const std::string& filter, KVScript* script,
                                                      const KVScene& scene) {
    if (filter.empty()) return true;
    if (KVSceneDynamicTableDelegate::RowMatchesFilter(filter, script, scene)) return true;
    const std::string separator(1, kFilterSeparator);
    std::string joined;
    const KVCastMemberList cast = scene.GetCastList();
    // The separator after each name and arc stops a match from running across two fields: with ANN
    // followed by BOB, the filter "nb" finds nothing.
    for (const KVCastMember& member : cast.GetMembers())
        joined += member.name + separator + member.arc.GetText() + separator;
    KVString text(joined);
    text.ToLower();
    // Only the joined text is lower-cased, so the filter must already arrive in lower case.
    return text.ToStdString().find(filter) != std::string::npos;
}

void KVCastListDynamicTableDelegate::PrepareRows(KVScript* script) {
    KVSceneDynamicTableDelegate::PrepareRows(script);
    // MakeRow and RowMatchesFilter read the scenes' cast lists, so stale ones are rebuilt here.
    if (script && script->GetText()) script->GetSceneList().RebuildStaleCastLists();
}

bool KVCastListDynamicTableDelegate::RefreshRows(KVScript* script, KVDynamicTableRows& rows,
                                                 KVDynamicTable& table) {
    // Declines with false while character or arc columns are listed, leaving the base's refresh to
    // tables made up of scene columns alone.
    if (!mCharacterColumns.empty() || !mArcColumns.empty()) return false;
    // Rows made while such a column was shown hold its cells too.
    if (!rows.Empty() && rows.At(0).cells.size() != GetSceneColumnNames().size()) return false;
    return KVSceneDynamicTableDelegate::RefreshRows(script, rows, table);
}

Row KVCastListDynamicTableDelegate::MakeRow(int index, KVScript* script, KVDynamicTable& table,
                                            bool forExport) {
    Row row = KVSceneDynamicTableDelegate::MakeRow(index, script, table, forExport);
    // An empty row from the base is passed on as it is, before the script is used.
    if (row.empty()) return row;
    const KVScene scene = script->GetScene(index);
    const KVCastMemberList cast = scene.GetCastList();
    if (forExport) {
        // Rounds the length up to the next eighth of a page: 1.3 pages is 10.4 eighths, raised to
        // 11, and exported as "1.375". A length of exactly 2 stays "2.000".
        const float eighths = std::ceil(scene.GetPageCount() * 8.0f) * 0.125f;
        char length[32];
        std::snprintf(length, sizeof(length), "%0.3f", static_cast<double>(eighths));
        for (Cell& cell : row)
            if (cell.key == kLengthColumn) cell.text = length;
    }
    // Extra cells follow the base's, characters first and arcs after them, in list order.
    for (const std::string& name : mCharacterColumns) {
        const int found = cast.Find(name);
        if (forExport) {
            // Export writes words where the table shows an image. A name that Contains accepts but
            // Find does not locate is written as "Non-Speaking".
            const bool in = cast.Contains(name);
            const bool speaking = found >= 0 && cast.GetMembers()[static_cast<std::size_t>(found)].speaking;
            row.emplace_back(name, !in ? "" : speaking ? "Speaking" : "Non-Speaking");
        } else {
            // An image of -1 stands for a character who is not in the scene's cast.
            const float image = found < 0 ? -1.0f
                                : cast.GetMembers()[static_cast<std::size_t>(found)].speaking
                                    ? static_cast<float>(kSpeakingImage)
                                    : static_cast<float>(kNonSpeakingImage);
            row.emplace_back(name, "", image);
        }
    }
    for (const std::string& column : mArcColumns) {
        const int found = cast.Find(WithoutArcSuffix(column));
        row.emplace_back(column, found < 0
                                     ? std::string()
                                     : FirstLine(cast.GetMembers()[static_cast<std::size_t>(found)].arc));
    }
    return row;
}

void KVCastListDynamicTableDelegate::RowSelected(const Row& cells, const KVTableColumn& column) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // The order column counts from 1 and the message from 0, so "12" selects scene 11. The message
    // lives on the stack, so receivers must not keep its address.
    const KVSelectSceneMessage select(KVString(GetCellText(cells, kOrderColumn)).ToInt() - 1);
    center.Dispatch(KVNotification(&select, nullptr));
    static const std::vector<std::string> sceneFields = {kTitleColumn,      kIntroColumn,  kLocationColumn,
                                                         kTimeColumn,       kLengthColumn, kPageColumn,
                                                         kSceneNumberColumn};
    std::string character;
    // An arc column is cut at the suffix, while a character column has none and passes whole, so
    // both send the same name. The scene fields listed above send an empty name.
    if (!Contains(sceneFields, column.name)) character = column.name.substr(0, column.name.find(kArcSuffix));
    center.PostNotificationWithData(kSelectCharacterArc, character);
}

void KVCastListDynamicTableDelegate::RenameCharacter(const std::string& oldName, const std::string& newName,
                                                     KVScript* script, KVDynamicTable& table) {
    const std::string upper = KVCastMemberList::ToUpperName(newName);
    if (table.IsColumnShown(oldName)) {
        // The old name leaves the list first and the new one enters it before MakeColumn, which
        // needs it there to choose the character kind and alignment. The column is removed and
        // added again, not renamed in place.
        WillRemoveColumn(oldName);
        table.RemoveColumn(oldName);
        mCharacterColumns.push_back(upper);
        table.AddColumn(MakeColumn(upper));
    }
    const std::string oldArc = oldName + kArcSuffix;
    // Checked separately, since a character's arc can be shown without the character's own column.
    if (table.IsColumnShown(oldArc)) {
        WillRemoveColumn(oldArc);
        table.RemoveColumn(oldArc);
        const std::string arc = KVCastMemberList::ToUpperName(newName + kArcSuffix);
        mArcColumns.push_back(arc);
        table.AddColumn(MakeColumn(arc));
    }
    if (script) {
        KVString renamed(newName);
        script->RenameCharacterColumns(oldName, renamed);
    }
    // Comes last, when the lists, the table and the script have all taken the new name.
    table.UpdateScript();
}
