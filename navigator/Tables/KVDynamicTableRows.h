#pragma once
// KVDynamicTableRows: the rows of a navigator table, kept in the order of its delegate.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "navigator/Tables/KVTableTypes.h"

class KVDynamicTableDelegate;

// The rows in ascending order of the delegate's comparison under the sort column, every tie
// broken by the row's build serial, so that no two rows are ever equivalent and none is dropped.
// A descending table is the same order read from the end: display index i is the i-th row from
// the start when ascending, from the end otherwise. Positions count in the stored (ascending)
// order.
class KVDynamicTableRows {
public:
    struct SortedRow {
        KVTableTypes::Row cells;
        std::uint64_t serial = 0;
    };

    // The delegate (not owned, may be null: build order only), the sort column and direction.
    void SetOrder(const KVDynamicTableDelegate* delegate, const std::string& sortColumn, bool ascending);
    const std::string& GetSortColumn() const { return mSortColumn; }
    bool IsAscending() const { return mAscending; }

    std::size_t Size() const { return mRows.size(); }
    bool Empty() const { return mRows.empty(); }
    void Clear() {
        mRows.clear();
        mChanges.whole = true;
    }
    // The row at a stored position.
    const SortedRow& At(std::size_t position) const { return mRows[position]; }
    const std::vector<SortedRow>& GetSortedRows() const { return mRows; }

    // Display index <-> stored position (each its own inverse).
    std::size_t DisplayIndexOf(std::size_t position) const {
        return mAscending ? position : mRows.size() - 1 - position;
    }
    std::size_t PositionOf(std::size_t displayIndex) const { return DisplayIndexOf(displayIndex); }
    // The row at a display index; null outside the rows.
    const KVTableTypes::Row* RowAtDisplayIndex(int displayIndex) const;

    // Appends a row of the next serial without ordering; Sort orders them all afterwards.
    void Append(KVTableTypes::Row cells);
    void Sort();
    // Inserts in order with the next serial; answers its stored position.
    std::size_t Insert(KVTableTypes::Row cells);
    void Erase(std::size_t position);
    // Replaces the cells of the row at the position, keeping its serial, and moves it where it
    // now sorts; answers the new stored position. Cells equal to the row's own change nothing
    // and record no change.
    std::size_t Replace(std::size_t position, KVTableTypes::Row cells);
    // Replaces the cells of the rows at the positions (each once), keeping their serials, and
    // orders every row again; rows given the cells they had record no change.
    void ReplaceAll(std::vector<std::pair<std::size_t, KVTableTypes::Row>> replacements);
    // Whether a Replace since the last call moved its row; clears the mark.
    bool TakeMoved() { return std::exchange(mMoved, false); }

    // What the rows' changes since the last TakeChanges mean to a view of them: while rows were
    // only replaced, the stored positions that may hold another row or other cells (ranges, the
    // last included, possibly overlapping); once rows came, went or were ordered afresh, `whole`.
    struct Changes {
        bool whole = false;
        std::vector<std::pair<std::size_t, std::size_t>> ranges;
    };
    Changes TakeChanges() { return std::exchange(mChanges, Changes()); }

    // Whether a sorts before b.
    bool Less(const SortedRow& a, const SortedRow& b) const;

private:
    std::size_t InsertSorted(SortedRow row);

    const KVDynamicTableDelegate* mDelegate = nullptr;
    std::string mSortColumn;
    bool mAscending = true;
    std::uint64_t mNextSerial = 0;
    std::vector<SortedRow> mRows;
    bool mMoved = false;
    Changes mChanges;
};
