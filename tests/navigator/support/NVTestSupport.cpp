/*
 * Sets which pane counts as active for a scope, and keeps a shadow copy of a table's rows that
 * changes only by what the table announces. Both dumps use one format, so where they differ a row
 * changed without a notice to the view.
 */
#include "tests/navigator/support/NVTestSupport.h"

#include <sstream>

namespace NavigatorTesting {

// The source captures the raw pointer, so the pane must outlive the scope. The source replaced is
// kept for the destructor, so nested scopes must end in reverse order.
NVActivePaneScope::NVActivePaneScope(KVDisplayPane* pane)
    : mPrevious(KVNavigatorPanes::SetActivePaneSource([pane] { return pane; })) {}

NVActivePaneScope::~NVActivePaneScope() {
    KVNavigatorPanes::SetActivePaneSource(std::move(mPrevious));
}

std::vector<std::string> NVRecordingTable::ColumnTexts(const std::string& column) {
    std::vector<std::string> texts;
    for (int row = 0; row < GetRowCount(); ++row) texts.push_back(GetCell(row, column).text);
    return texts;
}

namespace {

std::string DumpRowsOf(const std::vector<KVTableTypes::Row>& rows) {
    std::ostringstream out;
    for (const KVTableTypes::Row& row : rows) {
        for (const KVTableTypes::Cell& cell : row)
            out << cell.key << '=' << cell.text << '#' << cell.number << ' ';
        out << '\n';
    }
    return out.str();
}

}  // namespace

void NVShadowTable::SetRowCount(int count) {
    NVRecordingTable::SetRowCount(count);
    CopyAll();
}

void NVShadowTable::ReloadRow(int row) {
    if (row >= 0 && row < static_cast<int>(shown.size())) shown[static_cast<std::size_t>(row)] = GetRow(row);
}

void NVShadowTable::ShowRowChanges(const RowChanges& changes) {
    // The counts must add up before a notice is replayed: 10 shown, 2 removed and 3 inserted fit a
    // table of 11 rows. Otherwise everything is copied and counted as a reset.
    if (changes.whole ||
        static_cast<int>(shown.size()) - changes.removed + changes.inserted != GetRowCount()) {
        ++resets;
        CopyAll();
        return;
    }
    shown.erase(shown.begin() + changes.at, shown.begin() + changes.at + changes.removed);
    for (int row = 0; row < changes.inserted; ++row)
        shown.insert(shown.begin() + changes.at + row, GetRow(changes.at + row));
    // Ranges include both ends and use the numbering after removal and insertion: {2, 4} copies
    // three rows.
    for (const auto& [first, last] : changes.reloaded)
        for (int row = first; row <= last; ++row) {
            shown[static_cast<std::size_t>(row)] = GetRow(row);
            ++reloaded;
        }
}

std::string NVShadowTable::DumpShown() const {
    return DumpRowsOf(shown);
}

std::string NVShadowTable::DumpRows() const {
    std::vector<KVTableTypes::Row> rows;
    for (int row = 0; row < GetRowCount(); ++row) rows.push_back(GetRow(row));
    return DumpRowsOf(rows);
}

void NVShadowTable::CopyAll() {
    shown.clear();
    for (int row = 0; row < GetRowCount(); ++row) shown.push_back(GetRow(row));
}

}  // namespace NavigatorTesting
