#include "navigator/Tables/KVDynamicTableRows.h"

#include <algorithm>
#include <utility>

#include "navigator/Tables/KVDynamicTableDelegate.h"

void KVDynamicTableRows::SetOrder(const KVDynamicTableDelegate* delegate, const std::string& sortColumn,
                                  bool ascending) {
    mDelegate = delegate;
    mSortColumn = sortColumn;
    mAscending = ascending;
}

const KVTableTypes::Row* KVDynamicTableRows::RowAtDisplayIndex(int displayIndex) const {
    if (displayIndex < 0 || static_cast<std::size_t>(displayIndex) >= mRows.size()) return nullptr;
    return &mRows[PositionOf(static_cast<std::size_t>(displayIndex))].cells;
}

bool KVDynamicTableRows::Less(const SortedRow& a, const SortedRow& b) const {
    if (mDelegate) {
        if (mDelegate->IsRowGreater(b.cells, a.cells, mSortColumn)) return true;
        if (mDelegate->IsRowGreater(a.cells, b.cells, mSortColumn)) return false;
    }
    return a.serial < b.serial;
}

void KVDynamicTableRows::Append(KVTableTypes::Row cells) {
    mRows.push_back(SortedRow{std::move(cells), mNextSerial++});
    mChanges.whole = true;
}

void KVDynamicTableRows::Sort() {
    mChanges.whole = true;
    std::sort(mRows.begin(), mRows.end(),
              [this](const SortedRow& a, const SortedRow& b) { return Less(a, b); });
}

std::size_t KVDynamicTableRows::InsertSorted(SortedRow row) {
    const auto at = std::upper_bound(mRows.begin(), mRows.end(), row,
                                     [this](const SortedRow& a, const SortedRow& b) { return Less(a, b); });
    const std::size_t position = static_cast<std::size_t>(at - mRows.begin());
    mRows.insert(at, std::move(row));
    return position;
}

std::size_t KVDynamicTableRows::Insert(KVTableTypes::Row cells) {
    mChanges.whole = true;
    return InsertSorted(SortedRow{std::move(cells), mNextSerial++});
}

void KVDynamicTableRows::Erase(std::size_t position) {
    mChanges.whole = true;
    mRows.erase(mRows.begin() + static_cast<std::ptrdiff_t>(position));
}

// The rows between the old place and the new move by one; none outside them. A row remade with
// the cells it had stays where it is and shows no change: nothing of it is drawn again.
std::size_t KVDynamicTableRows::Replace(std::size_t position, KVTableTypes::Row cells) {
    if (KVTableTypes::SameCells(mRows[position].cells, cells)) return position;
    SortedRow row{std::move(cells), mRows[position].serial};
    mRows.erase(mRows.begin() + static_cast<std::ptrdiff_t>(position));
    const std::size_t now = InsertSorted(std::move(row));
    mMoved = mMoved || now != position;
    mChanges.ranges.emplace_back(std::min(position, now), std::max(position, now));
    return now;
}

void KVDynamicTableRows::ReplaceAll(std::vector<std::pair<std::size_t, KVTableTypes::Row>> replacements) {
    if (replacements.empty()) return;
    std::vector<char> replaced(mRows.size(), 0);
    bool anyChanged = false;
    for (auto& [position, cells] : replacements) {
        if (KVTableTypes::SameCells(mRows[position].cells, cells)) continue;
        mRows[position].cells = std::move(cells);
        replaced[position] = 1;
        anyChanged = true;
    }
    // Rows remade with the cells they had keep their places.
    if (!anyChanged) return;
    std::vector<std::uint64_t> before;
    before.reserve(mRows.size());
    for (const SortedRow& row : mRows) before.push_back(row.serial);
    std::sort(mRows.begin(), mRows.end(),
              [this](const SortedRow& a, const SortedRow& b) { return Less(a, b); });
    // A position shows otherwise when another row came to it or its own row was remade.
    for (std::size_t position = 0; position < mRows.size(); ++position) {
        const bool moved = mRows[position].serial != before[position];
        mMoved = mMoved || moved;
        if (moved || replaced[position]) mChanges.ranges.emplace_back(position, position);
    }
}
