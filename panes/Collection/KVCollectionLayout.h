#pragma once
// KVCollectionLayout: where the cells of a collection view lie, in rows of columns.

#include <vector>

#include "Common/Graphics/KVGeometry.h"

// The geometry of a collection view's cells, apart from any window: either equally sized cells
// laid out row by row, so many to a row (a set count, or as many as the view's width holds), or
// one column of rows each of its own height. Cell i lies in column i mod columns and row i div
// columns; the grid sits a padding in from the content's edges, and each cell's item (the card or
// row drawn in it) a further inset in from the cell's edges. All values are in points, y growing
// downward from the content's top left; an index is a cell's place from 0, kNoIndex none.
class KVCollectionLayout {
public:
    static constexpr int kNoIndex = -1;
    // As many columns as the view's width holds.
    static constexpr int kAutomaticColumns = 0;

    // A run of cell indexes: `first` and the `count` after it.
    struct Range {
        int first = 0;
        int count = 0;
        int Last() const { return first + count - 1; }
        bool Contains(int index) const { return index >= first && index < first + count; }
        bool operator==(const Range&) const = default;
    };

    // ---- What the layout follows ----
    void SetCellCount(int count);
    int GetCellCount() const { return mCount; }
    // Every cell's size, padding and inset included; sizes below 0 count as 0. Leaves a list of rows.
    void SetCellSize(int width, int height);
    int GetCellWidth() const;
    int GetCellHeight() const { return mCellHeight; }
    // A count of columns, or kAutomaticColumns.
    void SetDesiredColumns(int columns);
    // The width of the view the grid is laid out in.
    void SetViewWidth(int width);
    // The space between the content's edges and the grid, and between a cell's edges and its item.
    void SetPadding(int padding) { mPadding = padding; }
    void SetItemInset(int inset) { mItemInset = inset; }
    // One column of rows as high as the heights say, as wide as the view, the count theirs: the
    // outline's rows.
    void SetRowHeights(const std::vector<int>& heights);
    bool IsList() const { return mList; }

    // ---- Results ----
    // The column count: the desired one, or as many whole cells as the view's width holds (0
    // when not even one does: no cell shows then).
    int GetColumns() const;
    int GetRows() const;
    // The content's size: the grid and its padding on both sides; explicit columns set the width.
    int GetContentWidth() const;
    int GetContentHeight() const;
    // A cell's column and row, as {column, row}; {0, 0} for an index out of range.
    KVGenericPoint<int> GetPosition(int index) const;
    // The cell's rectangle and the rectangle of the item inside it; empty for an index out of range.
    KVGenericRect<int> GetCellRect(int index) const;
    KVGenericRect<int> GetItemRect(int index) const;
    // The slot of the grid under a point: kNoIndex outside the grid, and otherwise not limited to
    // the cell count (an empty slot of the last row gives an index at or past it).
    int GetSlotAt(const KVGenericPoint<int>& point) const;
    // The cell whose item holds the point; kNoIndex for the padding, the insets and empty slots.
    int GetItemAt(const KVGenericPoint<int>& point) const;
    // The cells of every row any of whose height shows in the band from `top` down `height`
    // points: whole rows, so always from a row's first cell; empty without columns or cells.
    Range GetVisibleRange(int top, int height) const;

    // Of the cells placed in the view, those to take down for the visible range: every one outside
    // it except the current cell (kNoIndex for none), which stays while it is out of sight.
    static std::vector<int> CellsToRecycle(const std::vector<int>& placed, Range visible, int current);

private:
    int RowTop(int row) const;
    // The row whose band holds y (grid coordinates, below the padding); -1 above the first row,
    // GetRows() at or below the last.
    int RowAt(int y) const;

    int mCount = 0;
    int mCellWidth = 32;
    int mCellHeight = 32;
    int mDesiredColumns = kAutomaticColumns;
    int mViewWidth = 0;
    int mPadding = 0;
    int mItemInset = 0;
    bool mList = false;
    // The list's rows: each row's top, and the bottom of the last at the end.
    std::vector<int> mRowTops;
};
