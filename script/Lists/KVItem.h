#pragma once
// KVItem: the display item of a list item on one board.

#include <string>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"

class KVDisplayBoard;
class KVListItem;
struct KVAttributeControlSpec;

// What a board keeps of one list item it shows: the item's rectangle in board units, a back link
// to the list item and a link to the board. Neither link owns: the list item owns its display
// items (and clears their back links when it goes), and the board outlives the items it shows.
// The boards derive their item kinds from it and register them by class name (KVItemRegistry).
// The controls an item box places on the item (one per attribute key) ask the item through the
// virtual queries below; the base is an item without controls that is never selected.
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

    // ---- What the item's controls ask ----
    // The control of the attribute key; null when the item shows no control for it (the base).
    virtual const KVAttributeControlSpec* GetControlSpec(const std::string& keyName) const;
    // The colour the item's box and controls are filled with; white in the base.
    virtual KVColor GetBackgroundColor() const;
    // The item's own colour (its "Color" attribute); white in the base.
    virtual KVColor GetItemColor() const;
    // While set the item and its controls draw nothing; false in the base.
    virtual bool IsDrawingSuppressed() const;
    // The item's box lets its controls take the keyboard focus; false in the base.
    virtual bool HasEditFocus() const;
    virtual bool IsSelected() const;
    // A control changed the item: the board redraws and saves it; nothing in the base.
    virtual void MarkChanged();

private:
    KVListItem* mListItem = nullptr;
    KVDisplayBoard* mBoard = nullptr;
    KVGenericRect<int> mRect;
};
