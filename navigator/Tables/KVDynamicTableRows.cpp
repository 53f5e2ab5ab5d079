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
}

void KVDynamicTableRows::Sort() {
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
    return InsertSorted(SortedRow{std::move(cells), mNextSerial++});
}

void KVDynamicTableRows::Erase(std::size_t position) {
    mRows.erase(mRows.begin() + static_cast<std::ptrdiff_t>(position));
}

std::size_t KVDynamicTableRows::Replace(std::size_t position, KVTableTypes::Row cells) {
    SortedRow row{std::move(cells), mRows[position].serial};
    Erase(position);
    const std::size_t now = InsertSorted(std::move(row));
    mMoved = mMoved || now != position;
    return now;
}

void KVDynamicTableRows::ReplaceAll(std::vector<std::pair<std::size_t, KVTableTypes::Row>> replacements) {
    if (replacements.empty()) return;
    for (auto& [position, cells] : replacements) mRows[position].cells = std::move(cells);
    std::vector<std::uint64_t> before;
    before.reserve(mRows.size());
    for (const SortedRow& row : mRows) before.push_back(row.serial);
    Sort();
    for (std::size_t position = 0; position < mRows.size() && !mMoved; ++position)
        mMoved = mRows[position].serial != before[position];
}
