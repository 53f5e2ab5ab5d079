/*
 * Works out where the cells of a grid or a one-column list lie, and turns points and scroll bands
 * back into cell indexes. SetCellSize selects the grid and SetRowHeights the list, whose row tops
 * are running sums. The other queries build on GetColumns and GetRows, where zero columns means
 * nothing can be laid out. RowTop and RowAt count from inside the padding, so their callers add or
 * subtract it.
 */
#include "panes/Collection/KVCollectionLayout.h"

#include <algorithm>
#include <cstdint>

namespace {

// Division that rounds toward minus infinity, so that a point above or left of the grid falls in
// row or column -1 and not in 0.
int FloorDiv(int value, int divisor) {
    const int quotient = value / divisor;
    // C++ division truncates toward zero: -5 by 100 gives 0 with a remainder and is lowered to -1,
    // while -200 by 100 is exactly -2 and stays.
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

bool Holds(const KVGenericRect<int>& rect, const KVGenericPoint<int>& point) {
    // Right and bottom edges are excluded, so touching rectangles never both hold a point.
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.Right() && point.y < rect.Bottom();
}

}  // namespace

void KVCollectionLayout::SetCellCount(int count) {
    mCount = std::max(0, count);
}

void KVCollectionLayout::SetCellSize(int width, int height) {
    mList = false;
    mRowTops.clear();
    mCellWidth = std::max(0, width);
    mCellHeight = std::max(0, height);
}

int KVCollectionLayout::GetCellWidth() const {
    return mList ? std::max(0, mViewWidth - 2 * mPadding) : mCellWidth;
}

void KVCollectionLayout::SetDesiredColumns(int columns) {
    // Any value below the automatic setting becomes automatic.
    mDesiredColumns = std::max(kAutomaticColumns, columns);
}

void KVCollectionLayout::SetViewWidth(int width) {
    mViewWidth = std::max(0, width);
}

// Also sets the cell count, which must keep matching the heights while the list is in use, because
// RowTop indexes by it. Heights 20, 0 and 30 store the tops 0, 20, 20 and 50.
void KVCollectionLayout::SetRowHeights(const std::vector<int>& heights) {
    mList = true;
    mCount = static_cast<int>(heights.size());
    mRowTops.clear();
    mRowTops.reserve(heights.size() + 1);
    int top = 0;
    for (const int height : heights) {
        mRowTops.push_back(top);
        top += std::max(0, height);
    }
    // The extra entry is the bottom of the last row, so a row's height is the next top minus its
    // own.
    mRowTops.push_back(top);
}

int KVCollectionLayout::GetColumns() const {
    if (mList) return 1;
    if (mDesiredColumns != kAutomaticColumns) return mDesiredColumns;
    if (mCellWidth == 0) return 0;
    // A view of 500 with padding 10 and cells of 150 fits 3 columns. A view too narrow for one
    // cell gives 0, and no cell is then placed.
    return std::max(0, mViewWidth - 2 * mPadding) / mCellWidth;
}

int KVCollectionLayout::GetRows() const {
    const int columns = GetColumns();
    if (columns == 0) return 0;
    // Rounds up: 10 cells in 4 columns make 3 rows. The sum is 64-bit so that a huge column count
    // cannot overflow it.
    return static_cast<int>((static_cast<std::int64_t>(mCount) + columns - 1) / columns);
}

int KVCollectionLayout::GetContentWidth() const {
    if (mList || mDesiredColumns == kAutomaticColumns) return mViewWidth;
    // A fixed column count ignores the view, so the content may be wider than what is visible.
    return 2 * mPadding + GetColumns() * mCellWidth;
}

int KVCollectionLayout::GetContentHeight() const {
    const int rows = GetRows();
    if (rows == 0) return 0;
    return 2 * mPadding + RowTop(rows);
}

int KVCollectionLayout::RowTop(int row) const {
    if (mList) return mRowTops[static_cast<std::size_t>(std::clamp(row, 0, mCount))];
    return row * mCellHeight;
}

// Gives -1 above the first row and the row count below the last, which callers use to tell the two
// sides apart.
int KVCollectionLayout::RowAt(int y) const {
    const int rows = GetRows();
    if (y < 0) return -1;
    if (mList) {
        // The last row whose top lies at or above y.
        const auto next = std::upper_bound(mRowTops.begin(), mRowTops.end(), y);
        // With tops 0, 20, 20 and 50, y 20 gives row 2, passing over the empty row 1, and y 50
        // gives 3, the row count.
        return std::min(rows, static_cast<int>(next - mRowTops.begin()) - 1);
    }
    // Avoids dividing by zero; rows without height hold no point.
    if (mCellHeight == 0) return rows;
    return std::min(rows, y / mCellHeight);
}

KVGenericPoint<int> KVCollectionLayout::GetPosition(int index) const {
    const int columns = GetColumns();
    if (index < 0 || index >= mCount || columns == 0) return {};
    // Index 7 in 3 columns is column 1, row 2.
    return {index % columns, index / columns};
}

KVGenericRect<int> KVCollectionLayout::GetCellRect(int index) const {
    if (index < 0 || index >= mCount || GetColumns() == 0) return {};
    const KVGenericPoint<int> position = GetPosition(index);
    const int top = RowTop(position.y);
    const int width = GetCellWidth();
    // Taking the difference of two tops serves both the grid and rows of varying height.
    return {mPadding + position.x * width, mPadding + top, width, RowTop(position.y + 1) - top};
}

KVGenericRect<int> KVCollectionLayout::GetItemRect(int index) const {
    const KVGenericRect<int> cell = GetCellRect(index);
    if (cell.IsEmpty()) return {};
    const KVGenericRect<int> item{cell.x + mItemInset, cell.y + mItemInset, cell.width - 2 * mItemInset,
                                  cell.height - 2 * mItemInset};
    // An inset that uses up the cell gives a plain empty rectangle instead of a negative size.
    return item.IsEmpty() ? KVGenericRect<int>{} : item;
}

int KVCollectionLayout::GetSlotAt(const KVGenericPoint<int>& point) const {
    const int columns = GetColumns();
    const int width = GetCellWidth();
    if (columns == 0 || width == 0) return kNoIndex;
    const int x = point.x - mPadding;
    const int y = point.y - mPadding;
    if (x < 0 || x >= columns * width) return kNoIndex;
    const int row = RowAt(y);
    if (row < 0 || row >= GetRows()) return kNoIndex;
    // May be a free place after the last cell in an unfilled row; GetItemAt rejects those.
    return row * columns + FloorDiv(x, width);
}

int KVCollectionLayout::GetItemAt(const KVGenericPoint<int>& point) const {
    const int slot = GetSlotAt(point);
    if (slot == kNoIndex || slot >= mCount) return kNoIndex;
    // A point in the inset margin has a slot but no item.
    return Holds(GetItemRect(slot), point) ? slot : kNoIndex;
}

KVCollectionLayout::Range KVCollectionLayout::GetVisibleRange(int top, int height) const {
    const int columns = GetColumns();
    const int rows = GetRows();
    if (columns == 0 || rows == 0 || height <= 0) return {};
    // The rows from the one that holds the band's top to the one that holds its last point.
    const int firstRow = std::max(0, RowAt(top - mPadding));
    // For 10 cells in 3 columns, rows 100 high and no padding, a band at 150 of height 100 covers
    // rows 1 and 2, so the range starts at 3 and holds 6. A band wholly above the cells gives -1
    // here and an empty range.
    const int lastRow = std::min(rows - 1, RowAt(top + height - 1 - mPadding));
    if (lastRow < firstRow) return {};
    const int first = firstRow * columns;
    const int last = std::min(mCount - 1, (lastRow + 1) * columns - 1);
    return {first, last - first + 1};
}

std::vector<int> KVCollectionLayout::CellsToRecycle(const std::vector<int>& placed, Range visible,
                                                    int current) {
    std::vector<int> recycled;
    // The current cell is kept even when it is out of view.
    for (const int index : placed)
        if (!visible.Contains(index) && index != current) recycled.push_back(index);
    return recycled;
}
