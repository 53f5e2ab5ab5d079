/*
 * Turns the script's notes into table rows and keeps a cache so that a rebuild need not query the
 * note manager for each row. PrepareRows fills the cache with the notes, their anchors and their
 * places; MakeRow then picks a note by its index in id order, formats it and drops it if the
 * filter does not match. Sorting works on the finished cells alone, which is why rows carry hidden
 * cells for the id and the ISO dates. When one note changes, UpdateRows prepares again and
 * replaces or erases that note's row. Clicks on rows go out as messages holding the note's id.
 */
#include "navigator/Notes/KVScriptNoteDynamicTableDelegate.h"

#include <algorithm>
#include <map>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableRows.h"
#include "script/Messages/KVNavigateScriptNoteMessage.h"
#include "script/Messages/KVSelectScriptNoteMessage.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

using KVTableTypes::Cell;
using KVTableTypes::Row;

namespace {

// Between two fields of the text the filter searches (valid UTF-8, in no field).
constexpr char kSeparator = '\x1F';

// Only the searched text passes through here. The filter is compared as the table returns it, so
// it has to be in lower case already for its letters to match.
std::string Lower(const std::string& text) {
    KVString lower(text);
    lower.ToLower();
    return lower.ToStdString();
}

// The ISO basic form of a time; a time that is not one reads as now, so it sorts with the newest.
std::string SortableTime(const std::string& iso) {
    // The ISO basic form puts the year first and has fixed widths, so comparing the texts compares
    // the times: "20240131T090000" sorts before "20240201T080000". The substitute has whole
    // seconds; two undated rows compared within one second tie and fall through to order and id.
    if (!iso.empty() && iso != "not-a-date-time") return iso;
    return KVString::ToISODateTime(boost::posix_time::second_clock::universal_time()).ToStdString();
}

// Parses the cell's text, not its stored number, because the scene cell is made from text alone.
int NumberOf(const Row& row, const char* key) {
    return KVString(KVTableTypes::GetCellText(row, key)).ToInt();
}

}  // namespace

KVScriptNoteDynamicTableDelegate::KVScriptNoteDynamicTableDelegate()
    : KVDynamicTableDelegate(std::make_unique<KVDynamicTableDelegatePrefsScriptNotes>()) {}

KVScriptNoteDynamicTableDelegate::KVScriptNoteDynamicTableDelegate(
    std::unique_ptr<KVDynamicTableDelegatePrefs> prefs)
    : KVDynamicTableDelegate(std::move(prefs)) {}

int KVScriptNoteDynamicTableDelegate::GetColumnAlignment(const std::string& name) const {
    if (name == kInScriptColumn) return KVTableColumn::kCentre;
    return KVDynamicTableDelegate::GetColumnAlignment(name);
}

// The "In Script" cell has empty text and carries its image index as its number, 8 for an anchored
// note and 0 otherwise, so the column has to be of an image kind to show anything.
int KVScriptNoteDynamicTableDelegate::GetColumnKind(const std::string& name) const {
    if (name == kInScriptColumn) return KVTableColumn::kColorIndexImage;
    return KVDynamicTableDelegate::GetColumnKind(name);
}

// The id and the two ISO date cells are left out on purpose of this list: they exist in the rows
// only for sorting and lookup, and the column menu offers just what is listed here.
std::vector<KVTableColumn> KVScriptNoteDynamicTableDelegate::GetAllColumns() const {
    std::vector<KVTableColumn> columns;
    for (const char* name : {kOrderColumn, kColorColumn, kDateCreatedColumn, kDateModifiedColumn,
                             kInScriptColumn, kNameColumn, kPageColumn, kSceneNumberColumn, kTypeColumn})
        columns.push_back(MakeColumn(name));
    return columns;
}

std::vector<KVTableColumn> KVScriptNoteDynamicTableDelegate::GetDefaultColumns(KVScript*) {
    std::vector<KVTableColumn> columns;
    for (const char* name :
         {kOrderColumn, kNameColumn, kTypeColumn, kColorColumn, kDateCreatedColumn, kPageColumn})
        columns.push_back(MakeColumn(name));
    return columns;
}

// The cache holds the manager's own note pointers and owns none of them, so it has to be filled
// again after notes are added or removed. Clearing comes first, so a null script or one without
// text leaves it empty and not filled with another script's notes.
void KVScriptNoteDynamicTableDelegate::PrepareRows(KVScript* script) {
    mOrders.clear();
    mAnchors.clear();
    mNotes.clear();
    mPrepared = script;
    if (!script || !script->GetText()) return;
    KVScriptNoteMgr& notes = script->GetTextParts()->GetScriptNoteMgr();
    mNotes = notes.GetNotesInIDOrder();
    // Every anchor from one walk over the paragraphs, not a walk per note.
    const std::map<std::int32_t, int> anchors = notes.GetNoteAnchors();
    std::vector<std::pair<int, int>> anchored;  // anchor, id
    for (const KVScriptNote* note : mNotes)
        if (note->IsAnchored()) {
            // An anchored note that the walk did not find still gets a place, with kNoAnchor as
            // its sort key.
            const auto known = anchors.find(note->id);
            const int anchor = known != anchors.end() ? known->second : KVScriptNote::kNoAnchor;
            mAnchors.emplace(note->id, anchor);
            anchored.emplace_back(anchor, note->id);
        }
    // The notes arrive in id order and the sort is stable, so notes on the same paragraph stay in
    // id order. With ids 1, 2 and 3 anchored at 400, 120 and 120, the places become 3, 1 and 2.
    std::stable_sort(anchored.begin(), anchored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t place = 0; place < anchored.size(); ++place)
        mOrders.emplace(anchored[place].second, static_cast<int>(place) + 1);
}

// The -1 of a general note is shown as empty text but stays the number of its order cell, so in
// ascending order general notes come before the anchored ones.
int KVScriptNoteDynamicTableDelegate::OrderOf(const KVScriptNote& note) const {
    const auto it = mOrders.find(note.id);
    return it == mOrders.end() ? -1 : it->second;
}

// Counts all notes, whatever the filter; MakeRow answers an empty row for those the filter hides.
int KVScriptNoteDynamicTableDelegate::GetRowCount(KVScript* script, bool) {
    return script && script->GetText() ? script->GetTextParts()->GetScriptNoteMgr().GetNoteCount() : 0;
}

Row KVScriptNoteDynamicTableDelegate::MakeNoteRow(KVScript& script, const KVScriptNote& note) {
    KVSPTextParts& text = *script.GetTextParts();
    const int order = OrderOf(note);
    int anchor = -1;
    if (note.IsAnchored()) {
        // The cached anchor counts only if it was read for this same script, since note ids of
        // another script could coincide. Otherwise the manager searches for it.
        const auto known = mAnchors.find(note.id);
        anchor = known != mAnchors.end() && mPrepared == &script
                     ? known->second
                     : text.GetScriptNoteMgr().GetNoteAnchor(note.id);
    }
    std::string page;
    std::string scene;
    if (anchor >= 0) {
        page = text.GetPagedText()
                   .GetPageLabelAt(KVRangeSpec(anchor, anchor), KVFolioText::PageLayout::kLayOut)
                   .ToStdString();
        // The index is checked at both ends, so an anchor for which no scene is found leaves the
        // scene cell empty.
        const int sceneIndex = script.FindSceneIndex(anchor);
        if (sceneIndex >= 0 && sceneIndex < script.GetSceneCount())
            scene = script.GetScene(sceneIndex).GetSceneNumber();
    }
    return {
        Cell(KVDynamicTable::kUniqueIdColumn, std::to_string(note.id), static_cast<float>(note.id)),
        Cell(kOrderColumn, order < 0 ? std::string() : std::to_string(order), static_cast<float>(order)),
        Cell(kNameColumn, note.name),
        Cell(kTypeColumn, note.type),
        Cell(kDateCreatedColumn, KVString::FormatDateTime(note.created, true).ToStdString()),
        Cell(kDateModifiedColumn, KVString::FormatDateTime(note.modified, true).ToStdString()),
        Cell(kDateData, KVString::ToISODateTime(note.created).ToStdString()),
        Cell(kModifiedDateData, KVString::ToISODateTime(note.modified).ToStdString()),
        Cell(kPageColumn, page),
        Cell(kSceneNumberColumn, scene),
        Cell(kColorColumn, note.color.ToHexString()),
        Cell(kInScriptColumn, "", note.IsAnchored() ? static_cast<float>(kCheckmarkImage) : 0.0f),
    };
}

// The index is the note's position in id order, not its display position. An empty row means that
// there is nothing to show: no script text, no such note, or no match with the filter.
Row KVScriptNoteDynamicTableDelegate::MakeRow(int index, KVScript* script, KVDynamicTable& table, bool) {
    if (!script || !script->GetText() || index < 0) return {};
    KVScriptNoteMgr& notes = script->GetTextParts()->GetScriptNoteMgr();
    // The cache is used only for the same script and an unchanged number of notes; otherwise each
    // note is fetched from the manager by index.
    const bool prepared = mPrepared == script && static_cast<int>(mNotes.size()) == notes.GetNoteCount();
    const KVScriptNote* note =
        prepared ? (static_cast<std::size_t>(index) < mNotes.size() ? mNotes[static_cast<std::size_t>(index)]
                                                                    : nullptr)
                 : notes.GetNoteAt(index);
    if (!note) return {};
    Row row = MakeNoteRow(*script, *note);
    const std::string& filter = table.GetFilter();
    if (filter.empty()) return row;
    const std::string separator(1, kSeparator);
    // The separator keeps a match from running across two fields: name "Ann" and type "Idea" are
    // not found by "nid". The row number counts from 1, so index 4 is searched as "5".
    const std::string joined =
        std::to_string(index + 1) + separator + note->text + separator + note->name + separator + note->type +
        separator + GetCellText(row, kDateCreatedColumn) + separator + GetCellText(row, kDateModifiedColumn) +
        separator + GetCellText(row, kPageColumn) + separator + GetCellText(row, kSceneNumberColumn);
    return Lower(joined).find(filter) == std::string::npos ? Row() : row;
}

// A strict "greater": equal keys fall through to the order number and then the id, so two
// different notes do not tie as long as their ids differ.
bool KVScriptNoteDynamicTableDelegate::IsRowGreater(const Row& rowA, const Row& rowB,
                                                    const std::string& sortColumn) const {
    const std::string column = sortColumn.empty() ? std::string(kOrderColumn) : sortColumn;
    if (column == kDateCreatedColumn || column == kDateModifiedColumn) {
        const char* data = column == kDateCreatedColumn ? kDateData : kModifiedDateData;
        const std::string a = SortableTime(GetCellText(rowA, data));
        const std::string b = SortableTime(GetCellText(rowB, data));
        if (a != b) return a > b;
    } else if (column == kSceneNumberColumn) {
        // Compared as numbers so that scene 10 follows scene 9; as text "10" would come first.
        const int a = NumberOf(rowA, kSceneNumberColumn);
        const int b = NumberOf(rowB, kSceneNumberColumn);
        // Page goes straight to the order number, which already follows the script. "In Script"
        // does enter this branch, but its texts are all empty, so it too is decided by the order,
        // with general notes (-1) ahead.
        if (a != b) return a > b;
    } else if (column != kOrderColumn && column != kPageColumn) {
        const int order = KVString(GetCellText(rowA, column)).CompareNoCase(GetCellText(rowB, column));
        if (order != 0) return order > 0;
    }
    const float orderA = KVTableTypes::GetCellNumber(rowA, kOrderColumn);
    const float orderB = KVTableTypes::GetCellNumber(rowB, kOrderColumn);
    if (orderA != orderB) return orderA > orderB;
    return KVTableTypes::GetCellNumber(rowA, KVDynamicTable::kUniqueIdColumn) >
           KVTableTypes::GetCellNumber(rowB, KVDynamicTable::kUniqueIdColumn);
}

int KVScriptNoteDynamicTableDelegate::UpdateRows(const std::string& name, KVDynamicTableRows& rows,
                                                 const std::string& data, KVScript* script,
                                                 KVDynamicTable& table) {
    if (name != kNoteDataUpdated || !script || !script->GetText()) return kNothing;
    // An edit may have moved, anchored or removed the note, so places and anchors are read again
    // before its row is built.
    PrepareRows(script);
    const int id = KVString(data).ToInt();
    KVScriptNoteMgr& notes = script->GetTextParts()->GetScriptNoteMgr();
    const KVScriptNote* note = notes.GetNote(id);
    for (std::size_t position = 0; position < rows.Size(); ++position) {
        if (NumberOf(rows.At(position).cells, KVDynamicTable::kUniqueIdColumn) != id) continue;
        if (!note) {
            rows.Erase(position);
            return kRebuildAll;
        }
        // The position in the table depends on sorting and filter, while MakeRow wants the place
        // in id order, so that place is counted afresh.
        int index = 0;
        for (const KVScriptNote* each : notes.GetNotesInIDOrder()) {
            if (each == note) break;
            ++index;
        }
        Row fresh = MakeRow(index, script, table, false);
        // The edited note no longer passes the filter, so its row goes just as a deleted note's
        // does.
        if (fresh.empty()) {
            rows.Erase(position);
            return kRebuildAll;
        }
        return static_cast<int>(rows.DisplayIndexOf(rows.Replace(position, std::move(fresh))));
    }
    return kNothing;
}

int KVScriptNoteDynamicTableDelegate::GetRowToSelect(const KVDynamicTableRows& rows,
                                                     const KVNotification& notification,
                                                     KVScriptPaneInterface*, KVDynamicTable& table) {
    if (!table.GetScript() || rows.Empty()) return kNothing;
    // A notification of another kind, or one without a message, gives null here and leaves the
    // selection alone.
    const auto* select = dynamic_cast<const KVSelectScriptNoteMessage*>(notification.GetMessage());
    if (!select) return kNothing;
    const int row = table.FindRowByUniqueId(select->GetNoteID());
    return row < 0 ? kNothing : row;
}

void KVScriptNoteDynamicTableDelegate::RowDoubleClicked(const Row& cells, const KVTableColumn&) {
    // The message is a local passed by address, so an observer must not keep the pointer after
    // Dispatch returns.
    const KVNavigateScriptNoteMessage message(NumberOf(cells, KVDynamicTable::kUniqueIdColumn));
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
}

// Sends the same kind of message that GetRowToSelect answers, so a selection made here and one
// made elsewhere take the same form.
void KVScriptNoteDynamicTableDelegate::RowSelected(const Row& cells, const KVTableColumn&) {
    const KVSelectScriptNoteMessage message(NumberOf(cells, KVDynamicTable::kUniqueIdColumn));
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
}
