#pragma once
// KVItem: the display item of a list item on one board.

#include "Common/Graphics/KVGeometry.h"

class KVDisplayBoard;
class KVListItem;

// What a board keeps of one list item it shows: the item's rectangle in board units, a back link
// to the list item and a link to the board. Neither link owns: the list item owns its display
// items (and clears their back links when it goes), and the board outlives the items it shows.
// The boards derive their item kinds from it and register them by class name (KVItemRegistry).
class KVItem {
public:
    // Rectangles on boards of list type 0 keep their width within 180 to 1000 and their height
    // within 36 to 1000.
    static constexpr int kBeatBoardListType = 0;
    static constexpr int kMinWidth = 180;
    static constexpr int kMinHeight = 36;
    static constexpr int kMaxExtent = 1000;

    KVItem() = default;
    KVItem(const KVItem&) = delete;
    KVItem& operator=(const KVItem&) = delete;
    virtual ~KVItem();

    KVListItem* GetListItem() const { return mListItem; }
    void SetListItem(KVListItem* item) { mListItem = item; }
    KVDisplayBoard* GetBoard() const { return mBoard; }
    void SetBoard(KVDisplayBoard* board) { mBoard = board; }

    const KVGenericRect<int>& GetRect() const { return mRect; }
    // Stores the rectangle, its size kept within the limits of boards of list type 0 when
    // boardListType is 0.
    virtual void SetRect(const KVGenericRect<int>& rect, int boardListType);

private:
    KVListItem* mListItem = nullptr;
    KVDisplayBoard* mBoard = nullptr;
    KVGenericRect<int> mRect;
};
