#pragma once
// KVBoardArrangement: snapping, column, row and cascade arrangements of a board's selection.

#include "Common/Graphics/KVGeometry.h"

class KVDisplayBoard;

// Rearranges the selected items of one board. Each arrangement is one undo step on the board's
// script (the board id and every item's rectangle before it changes are handed to the open
// group) and ends with the views redrawing the display area. Only selected items with display data
// on the board take part. A board forwards its arrangement operations here; main thread only.
class KVBoardArrangement {
public:
    // Keeps the first item where it is.
    static constexpr KVGenericPoint<int> kNoAnchor{-1, -1};
    // How far a column or row scrolls the view above and left of its first item.
    static constexpr int kScrollMargin = 100;
    static constexpr const char* kColumnAlert =
        "Not all beats could be arranged because the column encountered the edge of the beat board.";
    static constexpr const char* kRowAlert =
        "Not all beats could be arranged because the row encountered the edge of the beat board.";

    explicit KVBoardArrangement(KVDisplayBoard& board) : mBoard(board) {}

    // Every selected item's origin to the half grid (snapping on or off); the selection is emptied.
    void AlignToGrid();
    // Two or more selected items stacked top to bottom (left to right), half a grid apart, starting
    // at the anchor (snapped when snapping is on) or where the upper (left) item lies. Stops with
    // one alert at the first item that would leave the display area; the items placed stay.
    void MakeColumn(const KVGenericPoint<int>& anchor);
    void MakeRow(const KVGenericPoint<int>& anchor);
    // Two or more selected items from the anchor diagonally by half a grid, the earliest selected
    // at the back; the selection is emptied.
    void Cascade(const KVGenericPoint<int>& anchor);

private:
    enum class Axis { kColumn, kRow };
    void MakeLine(const KVGenericPoint<int>& anchor, Axis axis);
    void Redraw();

    KVDisplayBoard& mBoard;
};
