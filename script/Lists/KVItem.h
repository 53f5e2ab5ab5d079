#pragma once
// KVItem: the display item of a list item on one board.

#include <bitset>
#include <cstdint>
#include <string>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"

class KVDisplayBoard;
class KVGraphics;
class KVListItem;
struct KVAttributeControlSpec;

// What a board keeps of one list item it shows: the item's rectangle in board units and the
// rectangle it is shown in, its selection, focus and drag state, a back link to the list item and
// a link to the board. Neither link owns: the list item owns its display items (and clears their
// back links when it goes), and a board clears the links of the items it showed when it goes.
// The boards derive their item kinds from it and register them by class name (KVItemRegistry);
// the rules that depend on the board (its type, its press point) take what they need of it as
// arguments. The controls an item box places on the item (one per attribute key) ask the item
// through the virtual queries below; the base is an item without controls that is never selected.
class KVItem {
public:
    // Rectangles on beat boards (list manager board type 0) keep their width within 180 to 1000
    // and their height within 36 to 1000; story maps (type 2) show a square.
    static constexpr int kBeatBoardListType = 0;
    static constexpr int kStoryMapBoardListType = 2;
    static constexpr int kMinWidth = 180;
    static constexpr int kMinHeight = 36;
    static constexpr int kMaxExtent = 1000;
    static constexpr int kDefaultWidth = 240;
    static constexpr int kDefaultHeight = 100;
    // The band along the edges in which a press resizes.
    static constexpr int kResizeBand = 10;

    // The hit bits of HitTest and HitTestEdges (not the board's tracking edge codes).
    enum HitBits : unsigned long {
        kHitPopup = 0x01,
        kHitDrag = 0x02,
        kHitLeftEdge = 0x04,
        kHitRightEdge = 0x08,
        kHitTopEdge = 0x10,
        kHitBottomEdge = 0x20,
        kHitEditableArea = 0x40,
    };

    KVItem() = default;
    // An item of the kind (the registry's numbering, KVItemRegistry::GetClassName).
    explicit KVItem(int kind) : mKind(kind) {}
    KVItem(const KVItem&) = delete;
    KVItem& operator=(const KVItem&) = delete;
    virtual ~KVItem();

    KVListItem* GetListItem() const { return mListItem; }
    // The new list item (not null) hears of it as a change of what it shows.
    void SetListItem(KVListItem* item);
    KVDisplayBoard* GetBoard() const { return mBoard; }
    void SetBoard(KVDisplayBoard* board) { Store(mBoard, board); }
    int GetKind() const { return mKind; }
    // The index of the script object the item shows (a scene card's scene); -1 when none.
    int GetIndex() const { return mIndex; }
    void SetIndex(int index) { Store(mIndex, index); }

    // ---- Geometry, in board units ----
    const KVGenericRect<int>& GetRect() const { return mRect; }
    const KVGenericRect<int>& GetDisplayRect() const { return mDisplayRect; }
    // Stores the request under the rules of the board type: on a beat board the part left of or
    // above the canvas is cut off and the size is kept within the limits, keeping the requested
    // right (bottom) edge when the left (top) edge moves; a card never lies left of or above the
    // canvas. On a story map the display rectangle is the square of the request's width. Any
    // other type (-1: no board) stores the request. Then the item lays out its areas.
    virtual void SetRect(const KVGenericRect<int>& rect, int boardType);
    // Moves the rectangle by (dx + delta.x, dy + delta.y) under the same rules.
    void Offset(int dx, int dy, KVGenericPoint<int> delta, int boardType);
    KVGenericRect<int> GetLocalBounds() const { return {0, 0, mRect.width, mRect.height}; }
    // Where the item goes when the pointer pressed at `press` is at `mouse`.
    KVGenericPoint<int> GetDraggedPosition(KVGenericPoint<int> mouse, KVGenericPoint<int> press) const;

    // ---- Hit testing, in item-local points ----
    // The resize edges under the point: a left (0x04) or right (0x08) bit and a top (0x10) or
    // bottom (0x20) bit inside the band; 0 outside the item.
    unsigned long HitTestEdges(KVGenericPoint<int> local) const;
    // The edge bits of a resizable item when any is set; otherwise 0x40 for an editable area
    // while an area has the focus, or 0x01 (shows a popup) and 0x02 (can be dragged).
    virtual unsigned long HitTest(KVGenericPoint<int> local) const;
    virtual bool IsResizable() const { return true; }
    virtual bool IsDraggable() const { return true; }
    virtual bool IsMovable() const { return true; }
    virtual bool IsBeat() const { return false; }
    // The rectangle of the preview popup; empty in the base.
    virtual KVGenericRect<int> GetPopupRect() const { return {}; }
    // Only an item that is not resized shows its popup, and only a popup of positive size.
    bool ShowsPopup() const;

    // ---- Drawing, in board units ----
    // Draws the item at its rectangle; the graphics' bounds are that rectangle. The base fills
    // the bounds with its background colour.
    virtual void Draw(KVGraphics& graphics) const;
    // The preview in the stacked-items popover, over the popup rectangle; nothing in the base.
    virtual void DrawPopup(KVGraphics& graphics) const;
    // The frame a view draws round the item's picture, in the frame colour; no frame (0) in the
    // base.
    virtual int GetFrameWidth() const { return 0; }
    virtual KVColor GetFrameColor() const;

    // ---- State ----
    bool IsActive() const { return mFlags[kActiveBit]; }
    void SetActive(bool active) { SetFlag(kActiveBit, active); }
    // The selection bit; setting it keeps the previous value as the was-selected bit.
    virtual bool IsSelected() const;
    void SetSelected(bool selected);
    bool WasSelected() const { return mFlags[kWasSelectedBit]; }
    void SetWasSelected(bool was) { SetFlag(kWasSelectedBit, was); }
    bool HasFocus() const { return mFlags[kFocusBit]; }
    void SetFocus(bool focus) { SetFlag(kFocusBit, focus); }
    bool HasDragMark() const { return mDragMark; }
    void SetDragMark(bool mark) { Store(mDragMark, mark); }
    bool IsMarkedForRemove() const { return mMarkedForRemove; }
    void SetMarkedForRemove(bool marked) { Store(mMarkedForRemove, marked); }
    bool IsContextTarget() const { return mContextTarget; }
    void SetContextTarget(bool target) { Store(mContextTarget, target); }

    // ---- Areas ----
    // The index of the area being edited; -1 for none.
    int GetFocusArea() const { return mFocusArea; }
    virtual void SetFocusArea(int index) { Store(mFocusArea, index); }
    void ClearFocusArea() { Store(mFocusArea, -1); }
    bool HasFocusArea() const { return mFocusArea != -1; }
    void FocusFirstArea() { SetFocusArea(0); }
    // Moves the focus to the next (previous) editable area, wrapping round; stops without change
    // at an index no area carries.
    void FocusNextArea();
    void FocusPreviousArea();
    // The number of areas and the area with the index (null when none); none in the base.
    virtual int GetAreaCount() const { return 0; }
    virtual const KVAttributeControlSpec* FindAreaByIndex(int index) const;
    // The first area holding the local point; null when none.
    virtual const KVAttributeControlSpec* AreaAt(KVGenericPoint<int> local) const;
    // Positions the areas after the rectangle changed; nothing in the base.
    virtual void LayoutAreas() {}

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
    // A control changed the item: the board redraws and saves it; nothing in the base.
    virtual void MarkChanged();

    // Moves with every change of the item (its links, index, rectangles, state and focus area)
    // and never comes back; each move also moves its list item's display count.
    std::uint64_t GetChangeCount() const { return mChangeCount; }
    // Moves whenever any item's rectangle changes or an item goes, and never comes back: what was
    // read of items' rectangles stands while it stays.
    static std::uint64_t GetRectSerial();

private:
    enum FlagBit { kActiveBit = 0, kSelectedBit = 1, kWasSelectedBit = 2, kFocusBit = 4 };
    void MoveFocus(int step);
    void SetFlag(FlagBit bit, bool value) {
        if (mFlags[bit] == value) return;
        mFlags[bit] = value;
        MoveChangeCount();
    }
    template <class T>
    void Store(T& member, const T& value) {
        if (member == value) return;
        member = value;
        MoveChangeCount();
    }
    void MoveChangeCount();

    KVListItem* mListItem = nullptr;
    KVDisplayBoard* mBoard = nullptr;
    int mKind = -1;
    int mIndex = -1;
    int mFocusArea = -1;
    KVGenericRect<int> mRect{0, 0, kDefaultWidth, kDefaultHeight};
    KVGenericRect<int> mDisplayRect;
    std::bitset<6> mFlags{1};
    bool mDragMark = false;
    bool mMarkedForRemove = false;
    bool mContextTarget = false;
    std::uint64_t mChangeCount = 0;
};
