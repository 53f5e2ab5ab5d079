#pragma once
// KVDisplayBoard: the canvas on which the list items of a script are laid out.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/functional/hash.hpp>

#include "Common/Core/KVKeptForm.h"
#include "Common/Core/KVUUID.h"
#include "Common/Events/KVKey.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "boards/Canvas/KVBoardPointer.h"
#include "boards/Canvas/KVBoardZoom.h"
#include "boards/Canvas/KVDisplayBoardDelegate.h"
#include "boards/Canvas/KVStackingList.h"
#include "boards/Clipboard/KVBoardClipboard.h"

class KVCommandUIObject;
class KVGraphics;
class KVItem;
class KVListItem;
class KVMessage;
class KVMouseEvent;
class KVScript;
class KVSubscriberList;

// The model of one board of a script: which list items it shows and in what stacking order (front
// first), which are selected (the most recent first) and which one has the keyboard focus, the
// display area, grid, zoom and scroll position. It never draws a view: everything a view must do
// is told to its delegates (held weakly, in the order they were added), and the few things only a
// view knows are asked of them. The beat board and the story map board derive from it; they
// supply item creation, placement and their reaction to the script. Made and owned through
// std::shared_ptr by the script's board maker; the script is not owned. Main thread only.
class KVDisplayBoard : public KVObserver,
                       public KVSubject,
                       public std::enable_shared_from_this<KVDisplayBoard> {
public:
    using IDs = std::list<KVUUID>;
    using DelegateFunction = std::function<void(KVDisplayBoardDelegate&)>;

    static constexpr int kDefaultGridSize = 40;
    static constexpr const char* kSelectionChanged = KVNotificationNames::kBoardItemSelectionChanged;
    static inline const std::string& kSnapToGridPreference = KVPreferenceNames::kSnapToGrid;
    static constexpr const char* kUsageCategory = "BeatBoard";
    // Mouse states of a gesture.
    enum MouseState { kIdle = 0, kLasso = 1, kMovingItems = 2, kResizingItem = 3 };

    KVDisplayBoard();
    // A board whose stacking list files its entries under these types, front-most rank first.
    explicit KVDisplayBoard(const std::vector<int>& stackingTypes);
    ~KVDisplayBoard() override;
    KVDisplayBoard(const KVDisplayBoard&) = delete;
    KVDisplayBoard& operator=(const KVDisplayBoard&) = delete;

    // ---- Script ----
    // "Script Destroyed" from its script detaches the board; "Did update ListItem" for this board
    // (from whichever sender, its own script included) tells the delegates; "Theme changed"
    // unselects everything, then tells them.
    void Notify(const KVNotification& notification) override;
    // Stores the script (not owned; may be null). Subclasses also take their board id and list.
    virtual void SetScript(KVScript* script) { Store(mScript, script); }
    KVScript* GetScript() const { return mScript; }
    const KVUUID& GetBoardID() const { return mBoardID; }
    const std::shared_ptr<KVSubscriberList>& GetSubscriberList() const { return mSubscriberList; }
    // The list manager's board type of this board (KVSubscriberType); -1 when it has none.
    int GetBoardType() const;
    bool IsInitialized() const { return mInitialized; }
    void SetInitialized() { Store(mInitialized, true); }

    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled() const { return mEnabled; }
    // Whether the board command changes the board's items (cut, paste, clear, new cards, the
    // arrangements), as opposed to copying, selecting, snapping and zooming.
    static bool IsChangingCommand(std::int32_t commandID);
    // Whether the writer may change the board's items (a collaboration session leaves them to
    // the participant holding the editing role): the commands that change them are disabled and
    // the views take no gesture that would; the script's own changes still show. Tells the
    // delegates.
    void SetEditable(bool editable);
    bool IsEditable() const { return mEditable; }

    // ---- Delegates ----
    void AddDelegate(std::weak_ptr<KVDisplayBoardDelegate> delegate);
    // Calls the function with every delegate still alive, in the order they were added; the
    // entries of those that are gone are dropped on the way.
    void ForEachDelegate(const DelegateFunction& function);

    // ---- Items ----
    // The script's list item with the id; null without a script.
    std::shared_ptr<KVListItem> GetListItem(const KVUUID& id) const;
    // The list item's display item on this board; null without script, item or display item.
    std::shared_ptr<KVItem> GetItem(const KVUUID& id) const;
    std::shared_ptr<KVItem> GetItemData(const KVUUID& id) const { return GetItem(id); }
    int GetItemCount() const { return mStacking.Size(); }
    bool ContainsItem(const KVUUID& id) const { return mStacking.Contains(id); }
    // The ids front to back.
    std::deque<KVUUID> GetItemIDs() const;
    IDs GetStackingOrder() const { return mStacking.GetIDs(); }
    const KVStackingList& GetStackingList() const { return mStacking; }
    // The display item of the list item on this board, made and placed when needed; none in the base.
    virtual std::shared_ptr<KVItem> CreateItem(std::shared_ptr<KVListItem> item);
    // A new list item of the kind at the board point; the nil id in the base.
    virtual KVUUID NewListItem(const KVGenericPoint<int>& point, int kind);
    // Unselects everything, snaps the point when snapping is on, has NewListItem make the item and
    // selects it alone. Answers its id.
    KVUUID NewItemAt(const KVGenericPoint<int>& point, int kind);
    virtual bool AcceptsItem(const KVUUID& id) = 0;
    // Places a linked card; nothing in the base.
    virtual void LayoutItem(std::shared_ptr<KVListItem>) {}
    // Takes the id out of the stacking list and tells the delegates; answers whether it was there.
    virtual bool RemoveItem(const KVUUID& id);
    // Removes every selected item (RemoveItem), then empties the selection.
    void RemoveSelectedItems();
    // Stores the rectangle under the rules of this board's type and tells the delegates; no undo.
    virtual void SetItemRect(KVItem& item, const KVGenericRect<int>& rect);
    // Moves the item's rectangle, recording the old one for undo (1060); only for items of a list item.
    virtual void MoveItemRect(KVItem& item, int dx, int dy, KVGenericPoint<int> delta);
    void MoveAllItems(int dx, int dy, KVGenericPoint<int> offset);
    virtual KVGenericPoint<int> GetMoveOffset() const { return {}; }
    // The front-most item under the point: the first delegate's answer, or the board's own hit test.
    std::shared_ptr<KVListItem> FindItemAtPoint(const KVGenericPoint<int>& point, bool* found = nullptr);
    // The front-most active item whose rectangle holds the point.
    virtual std::shared_ptr<KVListItem> HitTestItems(const KVGenericPoint<int>& point) const;
    void DidUpdateItem(const std::shared_ptr<KVListItem>& item);
    virtual void MouseDoubleClick(const KVMouseEvent& event, std::shared_ptr<KVListItem> item) = 0;
    virtual void KeyDown(const KVKey&) {}
    virtual void KeyUp() {}

    // ---- Stacking order ----
    // The item goes to the front (back) of the stacking list; the delegates hear AddItem, then the push.
    virtual void PushListItemToFront(const KVUUID& id);
    virtual void PushListItemToBack(const KVUUID& id);
    void BringItemToFront(const KVUUID& id) { PushListItemToFront(id); }
    // The selected items come to the front in their stacking order.
    void BringSelectedToFront();
    // Tells the delegates the order changed; subclasses rebuild the list first.
    virtual void SetZOrder(const IDs& ids);

    // ---- Clipboard and drops (see KVBoardClipboard) ----
    void Copy();
    // One undo step: copy, then remove the selected items.
    void Cut();
    // One undo step; answers whether something was pasted.
    bool Paste(const KVGenericPoint<int>& point);
    // Answers whether the drop was taken (a text card made, or one or more dragged items handled).
    bool DropData(KVDropData& data, const KVGenericPoint<int>& from, const KVGenericPoint<int>& to,
                  bool move);
    // Items of another board dropped here; the base takes none.
    virtual bool AddListItems(const KVGenericPoint<int>&, const IDs&) { return false; }
    // Text was put into the card; the base does nothing.
    virtual void SetItemText(std::shared_ptr<KVItem>, const std::string& /*dataType*/) {}
    // The smallest rectangle holding every item; {0, 0, 0, 0} for an empty board.
    KVGenericRect<int> GetItemsBounds() const;

    // ---- Commands (see KVBoardCommands) ----
    // Enables the item of a board command; false for ids the board does not know.
    virtual bool UpdateCommandUI(KVCommandUIObject& item);
    // Runs the command of the id; false for ids it does not know and for a command that failed
    // (logged, and told to the delegates' HandleCommandError).
    virtual bool ExecuteCommand(int commandID);

    // ---- Arrangement (see KVBoardArrangement) ----
    void AlignSelectedItemsToGrid();
    // kNoAnchor, (-1, -1), keeps the first item where it is.
    void AlignSelectedItemsAsColumn(const KVGenericPoint<int>& start);
    void AlignSelectedItemsAsRow(const KVGenericPoint<int>& start);
    void CascadeSelectedItems(const KVGenericPoint<int>& start);

    // ---- Selection and focus ----
    int GetSelectedCount() const { return static_cast<int>(mSelection.size()); }
    const std::deque<KVUUID>& GetSelectedItems() const { return mSelection; }
    bool IsItemSelected(const KVUUID& id) const;
    void SelectItemByID(const KVUUID& id);
    virtual void SelectItem(const std::shared_ptr<KVListItem>& item);
    void SelectItemText();
    // With removeFromSelection false the id stays in the selection for the caller to clear.
    void UnSelectItem(const KVUUID& id, bool removeFromSelection);
    void ToggleItemSelection(const std::shared_ptr<KVListItem>& item);
    virtual void SelectAll(bool& itemsSelected) { itemsSelected = false; }
    void UnSelectAll();
    // Answers whether anything changed.
    bool SelectOnlyItem(const std::shared_ptr<KVListItem>& item);
    void SelectOnlyItemForEditing(const std::shared_ptr<KVListItem>& item);
    bool IsSelectedItemEditing() const;
    const KVUUID& GetCurrentFocusedItem() const { return mFocusedItem; }
    void SetCurrentFocusedItem(const KVUUID& next);

    // ---- Display area, grid ----
    const KVGenericRect<int>& GetDisplayArea() const { return mDisplayArea; }
    virtual void SetDisplayArea(const KVGenericRect<int>& area);
    virtual void GrowDisplayArea(int dx, int dy);
    virtual KVGenericPoint<int> GrowDisplayAreaToFit(const KVGenericRect<int>& rect);
    virtual KVGenericPoint<int> GrowDisplayAreaForMove(int dx, int dy, const KVGenericRect<int>& rect);
    virtual KVGenericPoint<int> GrowDisplayAreaAround(const KVGenericRect<int>& rect);
    bool IsSnapToGrid() const { return mSnapToGrid; }
    // Flips snapping, records the usage event and stores the preference.
    void ToggleSnapToGrid();
    int GetGridSize() const { return mGridSize; }
    // Sizes below 2 (no half-grid to snap to) are refused: answers whether the size was taken.
    bool SetGridSize(int size);
    // Each coordinate to the nearest multiple of half the grid, halves away from zero.
    KVGenericPoint<int> SnapPointToGrid(const KVGenericPoint<int>& point) const;
    KVGenericPoint<int> GetSnappedPoint(const KVGenericPoint<int>& point) const {
        return SnapPointToGrid(point);
    }
    virtual void Draw(KVGraphics&) {}
    virtual void DrawBackground(KVGraphics&, const KVGenericRect<int>& /*area*/) {}
    // What the board draws over one item's picture, in board units; nothing in the base.
    virtual void DrawItemOverlay(KVGraphics&, const KVUUID& /*id*/) {}

    // ---- Zoom, in percent ----
    double GetZoomLevel() const { return mZoomLevel; }
    virtual double GetZoomFactor() const { return mZoomLevel / 100.0; }
    // Kept within the zoom steps' range, up to the board's largest zoom (a level that is no number
    // is refused); the delegates hear WillChangeZoom and ZoomChanged.
    void SetZoomLevel(double level);
    virtual double GetMaximumZoomLevel() const;
    void ZoomIn();
    void ZoomOut();
    void SetZoomLevelValue(double level) { Store(mZoomLevel, level); }

    // ---- Scrolling, in board units ----
    // The last active delegate's scroll origin; (0, 0) when none is active.
    virtual KVGenericPoint<int> GetActiveScrollPosition();
    void SetActiveScrollPosition(const KVGenericPoint<int>& point);
    void SaveActiveScrollPosition() { Store(mSavedScrollPosition, GetActiveScrollPosition()); }
    const KVGenericPoint<int>& GetSavedScrollPosition() const { return mSavedScrollPosition; }
    void SetSavedScrollPosition(const KVGenericPoint<int>& point) { Store(mSavedScrollPosition, point); }
    // Moves with every change of what the board holds (its script, id and list, enabled and
    // initialised flags, stacking order, selection and focus, display area, grid, snapping, zoom,
    // scroll origin and scrollability) and never comes back; a gesture's passing state (pointer,
    // key) does not move it. The items' own changes are their list items' (KVListItem), the
    // membership of the board's list its list's (KVList::GetChangeCount).
    std::uint64_t GetChangeCount() const { return mChangeCount + mStacking.GetChangeCount(); }
    // What a writer made of the board's state (its saved bytes), kept for the writer's next save;
    // the board never reads it (KVKeptForm). May be null. Set on the board being written.
    const KVKeptForm* GetSavedForm() const { return mSavedForm.get(); }
    void SetSavedForm(std::unique_ptr<const KVKeptForm> form) const { mSavedForm = std::move(form); }
    // The file's cards the board does not show (a story map item without a page goal), each with
    // its place among the board's cards as read: the writer puts them back there while their items
    // are still not shown, so that an unchanged board saves the cards it was read with.
    struct UnshownCard {
        std::size_t place = 0;
        KVUUID id;
    };
    const std::vector<UnshownCard>& GetUnshownCards() const { return mUnshownCards; }
    void SetUnshownCards(std::vector<UnshownCard> cards) { mUnshownCards = std::move(cards); }

    // The last active delegate's visible area; the empty rectangle when none is active.
    KVGenericRect<int> GetActiveVisibleArea();
    // Orientation 0 horizontal, 1 vertical; 3 asks for both.
    void SetScrollable(int orientation, bool scrollable);
    bool IsScrollable(int orientation) const;
    void HandleScrolling(const KVGenericPoint<int>& point, void* view);
    void ScrollWindow(int dx, int dy, void* view, bool sync);
    // How far to scroll towards an edge; 0 in the base.
    virtual double GetAutoScrollLeft(double, const KVGenericRect<int>&) { return 0; }
    virtual double GetAutoScrollRight(double, const KVGenericRect<int>&) { return 0; }
    virtual double GetAutoScrollUp(double, const KVGenericRect<int>&) { return 0; }
    virtual double GetAutoScrollDown(double, const KVGenericRect<int>&) { return 0; }
    // Asks the delegates before the selection moves; the first refusal ends the asking.
    bool AskDragSelected(const KVGenericPoint<int>& from, const KVGenericPoint<int>& to);

    // ---- Pointer gestures (see KVBoardPointer) ----
    void MouseDown(const KVMouseEvent& event);
    void MouseUp(const KVMouseEvent& event);
    void HandleClick(const KVMouseEvent& event, bool onRelease);
    // visible: the view's visible rectangle.
    void MouseDragged(const KVMouseEvent& event, const KVGenericRect<int>& visible);
    virtual void TrackDrag(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible);
    void BeginResize(const KVMouseEvent& event, const KVGenericRect<int>& bounds);
    // menuLocation: window coordinates, where a subclass shows its context menu.
    virtual void RightMouseDown(const KVMouseEvent& event, const KVGenericPoint<int>& menuLocation);
    virtual void RightMouseUp(const KVMouseEvent& event, const KVGenericPoint<int>& menuLocation);
    void HandleContextClick(const KVMouseEvent& event, bool);
    bool SelectItemAtPoint(const KVGenericPoint<int>& point);
    void BeginLasso(const KVGenericPoint<int>& point);
    void UpdateLasso(const KVGenericPoint<int>& point);
    void EndLasso();
    void LassoAddItem(const KVUUID& id);
    void LassoRemoveItem(const KVUUID& id);
    bool IsInLasso(const KVUUID& id) const;
    bool IsLassoActive() const;
    KVGenericRect<int> GetLassoRect() const;
    void DragSelected(const KVGenericPoint<int>& from, const KVGenericPoint<int>& to);
    void MoveItems(const IDs& ids, const KVGenericPoint<int>& from, const KVGenericPoint<int>& to);
    void ResizeSelectedItem(const KVGenericPoint<int>& point);
    bool MouseDragInArea(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible, void* view);
    void DragLassoWithAutoScroll(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible,
                                 void* view);
    void DragSelectedWithAutoScroll(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible,
                                    void* view);
    void ResizeWithAutoScroll(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible,
                              void* view);
    bool IsMousePressed() const;
    const KVGenericPoint<int>& GetPreviousDragPoint() const { return mPreviousDragPoint; }
    KVBoardPointer& GetPointer() { return *mPointer; }

    // ---- Gesture state ----
    int GetMouseState() const { return mMouseState; }
    void SetMouseState(int state) { mMouseState = state; }
    int GetTrackingEdge() const { return mTrackingEdge; }
    void SetTrackingEdge(int edge) { mTrackingEdge = edge; }
    const KVGenericPoint<int>& GetPressPoint() const { return mPressPoint; }
    const KVGenericPoint<int>& GetDragPoint() const { return mDragPoint; }
    void SetDragPoint(const KVGenericPoint<int>& point);
    KVKey GetCurrentKey() const { return mCurrentKey; }

    // ---- Undo ----
    // Hand the open undo group of the script the board's id, or an item's id with its rectangle
    // before a change; nothing without a script.
    void RecordBoardForUndo();
    void RecordItemRectForUndo(const KVUUID& id, const KVGenericRect<int>& before);
    // The last handler a delegate supplies; empty when none does.
    KVDisplayBoardDelegate::UndoHandler PrepareUndo();
    void WillUndoItemAttribute(const KVUUID& id, const std::string& attribute);
    // Undo puts back the stacking list (front to back, each id with its item type) and the
    // selection (the most recent first): the delegates hear the items that left and those that
    // came back, an update of each id of `changed` still shown, the new order and the selection.
    using StackEntries = std::vector<std::pair<int, KVUUID>>;
    StackEntries GetStackEntries() const;
    void RestoreItems(const StackEntries& stacking, const std::deque<KVUUID>& selection, const IDs& changed);
    void DidUndoItemAttribute(const KVUUID& id, const std::string& attribute);

    // ---- Messages ----
    // Dispatches the message at once with the board as sender.
    void PostBoardMessage(const KVMessage& message);
    void PostItemsAdded(const IDs& ids);
    // Also posts the display invalidation when the board has become empty.
    void PostItemsRemoved(const IDs& ids);
    void PostItemsDisplayChanged(const IDs& ids);
    // A subordinate-to message with the board's script as sender (none without a script).
    void PostSubordinationChanged(const IDs& ids);
    void PostSelectionChanged();

protected:
    // The board's id and list in its script's list manager.
    void SetBoardList(const KVUUID& boardID, std::shared_ptr<KVSubscriberList> list);
    void SetCurrentKey(const KVKey& key) { mCurrentKey = key; }
    void SetSnapToGrid(bool snap) { Store(mSnapToGrid, snap); }
    // The stacking list as the subclasses rebuild it; the type is the entry's stacking type.
    void ClearStacking();
    void AppendToStacking(const KVUUID& id, int type = KVStackingList::kAnyItemType);
    // The id goes to the front (back) of its type's run, leaving its old place; no one is told.
    void PlaceInStacking(const KVUUID& id, int type, bool front);
    void EraseFromStacking(const KVUUID& id) { mStacking.Erase(id); }

private:
    friend class KVBoardArrangement;
    friend class KVBoardPointer;
    // The selection in the given order; the ids must be those of the selection.
    void ReorderSelection(const std::deque<KVUUID>& order) {
        mSelection = order;
        ++mChangeCount;
    }
    // Stores the value into the member, moving the change count when it differs.
    template <class T, class V>
    void Store(T& member, const V& value) {
        if (member == value) return;
        member = value;
        ++mChangeCount;
    }
    void RemoveFromSelection(const KVUUID& id);
    void AddToSelectionFront(const KVUUID& id);
    void ClearSelection();
    void DetachItems();

    mutable std::unique_ptr<const KVKeptForm> mSavedForm;
    std::vector<UnshownCard> mUnshownCards;
    std::uint64_t mChangeCount = 0;
    KVStackingList mStacking;
    std::deque<KVUUID> mSelection;
    // The ids of mSelection, for constant-time membership.
    std::unordered_set<KVUUID, boost::hash<boost::uuids::uuid>> mSelectionSet;
    KVUUID mFocusedItem;
    int mMouseState = kIdle;
    int mTrackingEdge = 0;
    KVUUID mBoardID;
    KVScript* mScript = nullptr;
    KVGenericPoint<int> mPressPoint;
    KVGenericPoint<int> mDragPoint;
    KVGenericPoint<int> mPreviousDragPoint;
    KVKey mCurrentKey{""};
    bool mInitialized = false;
    bool mSnapToGrid = true;
    bool mEnabled = true;
    bool mEditable = true;
    bool mHorizontallyScrollable = false;
    bool mVerticallyScrollable = false;
    std::shared_ptr<KVSubscriberList> mSubscriberList;
    std::list<std::weak_ptr<KVDisplayBoardDelegate>> mDelegates;
    KVGenericRect<int> mDisplayArea;
    int mGridSize = kDefaultGridSize;
    KVGenericPoint<int> mSavedScrollPosition;
    double mZoomLevel = KVBoardZoom::kDefault;
    std::unique_ptr<KVBoardPointer> mPointer;
};
