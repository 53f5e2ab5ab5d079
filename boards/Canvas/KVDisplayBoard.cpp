/*
 * Holds the state of one board and turns changes to it into calls on the delegates. List items and
 * their display items are looked up by id through the script, so without a script those lookups
 * answer null and the work on items falls away. Selecting and unselecting keep four things in
 * step: the ordered selection, its lookup set, the flags of the display items and the focus.
 * Gestures, clipboard work and arrangements are handed to helper objects that act back on this
 * board. Observers that are not delegates are reached through the notification centre, by the Post
 * methods at the end.
 */
#include "boards/Canvas/KVDisplayBoard.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/UI/KVCommand.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/Undo/KVUndoScope.h"
#include "boards/Canvas/KVBoardArrangement.h"
#include "boards/Commands/KVBoardCommands.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVSubscriberList.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Messages/KVDidUpdateItem.h"
#include "script/Messages/KVUpdateBoardMessage.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVBoardActions.h"

namespace {

using KVNotificationNames::kThemeChanged;

}  // namespace

// The default answer is the board's own hit test, so a view overrides this only when it knows
// better. FindItemAtPoint reaches HitTestItems by this route alone: a board without delegates
// finds nothing.
std::shared_ptr<KVListItem> KVDisplayBoardDelegate::FindItemAtPoint(KVDisplayBoard& board,
                                                                    const KVGenericPoint<int>& point) {
    return board.HitTestItems(point);
}

// No handler: the record undoes its own change, as it does when nobody installs one.
KVDisplayBoardDelegate::UndoHandler KVDisplayBoardDelegate::PrepareUndo(KVDisplayBoard&) {
    return {};
}

// With a single stacking type there is one run of entries, so front and back mean the front and
// back of the whole board.
KVDisplayBoard::KVDisplayBoard() : KVDisplayBoard(std::vector<int>{KVStackingList::kAnyItemType}) {}

// The pointer helper receives the board while it is still being constructed. mPointer is the last
// member declared, so the board's other members are built before it and destroyed after it; keep
// it last.
KVDisplayBoard::KVDisplayBoard(const std::vector<int>& stackingTypes)
    : mStacking(stackingTypes), mPointer(std::make_unique<KVBoardPointer>(*this)) {
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    centre.AddObserver(this, KVScript::kScriptDestroyed);
    centre.AddObserver(this, KVDidUpdateItem::kName);
    centre.AddObserver(this, kThemeChanged);
}

KVDisplayBoard::~KVDisplayBoard() {
    // The centre is asked for with TryGetInstance because it may already be gone when the board
    // dies, as at shutdown; there is then nothing to unregister from.
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) centre->RemoveObserver(this);
    DetachItems();
}

// The items outlive the board in the script's lists: their links to it must not dangle.
void KVDisplayBoard::DetachItems() {
    if (!mSubscriberList) return;
    for (const auto& [id, item] : std::as_const(*mSubscriberList).GetItemMap()) {
        if (!item) continue;
        // A display item filed under this board's id may by now point to another board object.
        // Only links that still lead here are cut, so that a successor keeps its items.
        if (const std::shared_ptr<KVItem> display = item->GetDisplayItem(mBoardID);
            display && display->GetBoard() == this)
            display->SetBoard(nullptr);
    }
}

// ---- Script ----

void KVDisplayBoard::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == KVScript::kScriptDestroyed) {
        // Every script announces its end under the same name, so the sender decides whether it is
        // this board's script. The subscriber list is removed while the script pointer can still
        // be used; afterwards lookups answer null.
        if (mScript && notification.GetSender() == mScript->GetSubjectSender()) {
            mScript->RemoveSubscriberList(mBoardID);
            mScript = nullptr;
        }
        return;
    }
    if (name == KVDidUpdateItem::kName) {
        // The script posts its items' updates itself: whoever the sender, an update for this
        // board's id reaches the views.
        const auto* update = dynamic_cast<const KVDidUpdateItem*>(notification.GetMessage());
        // A board that has not been given its id yet holds the nil id. Without the last test an
        // update that carries the nil id would match it.
        if (!update || update->GetBoardID() != mBoardID || mBoardID == KVUUID::Nil()) return;
        const KVUUID item = update->GetItemID();
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.UpdateItem(*this, item); });
        return;
    }
    if (name == kThemeChanged) {
        UnSelectAll();
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.ThemeChanged(*this); });
    }
}

int KVDisplayBoard::GetBoardType() const {
    return mScript ? mScript->GetBoardType(mBoardID) : -1;
}

// Unlike Store, this moves the change count without comparing, so setting the same id and list
// again also counts as a change.
void KVDisplayBoard::SetBoardList(const KVUUID& boardID, std::shared_ptr<KVSubscriberList> list) {
    mBoardID = boardID;
    mSubscriberList = std::move(list);
    ++mChangeCount;
}

// Ids not listed here count as harmless and stay enabled on a board that is not editable. A new
// command that changes items must be added to the list, or UpdateCommandUI will not disable it.
bool KVDisplayBoard::IsChangingCommand(std::int32_t id) {
    using namespace KVBoardCommandID;
    switch (id) {
        case kCut:
        case kPaste:
        case kClear:
        case kInsertBeat:
        case kInsertStructurePoint:
        case kAlignSelected:
        case kAlignToGrid:
        case kCascadeAtCentre:
        case kCascadeAtPress:
        case kColumn:
        case kColumnAtPress:
        case kRow:
        case kRowAtPress:
        case kInsertImageBeat:
            return true;
        default:
            return false;
    }
}

void KVDisplayBoard::SetEditable(bool editable) {
    // Delegates hear only of real changes here, whereas SetEnabled tells them on each call,
    // changed or not.
    if (editable == mEditable) return;
    Store(mEditable, editable);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.SetEditable(*this, editable); });
}

void KVDisplayBoard::SetEnabled(bool enabled) {
    Store(mEnabled, enabled);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.SetEnabled(*this, enabled); });
}

// ---- Delegates ----

void KVDisplayBoard::AddDelegate(std::weak_ptr<KVDisplayBoardDelegate> delegate) {
    mDelegates.push_back(std::move(delegate));
}

void KVDisplayBoard::ForEachDelegate(const DelegateFunction& function) {
    for (auto entry = mDelegates.begin(); entry != mDelegates.end();) {
        // The strong reference keeps the delegate alive during its call. It also protects the
        // loop: if the function leads to a nested ForEachDelegate, that pass erases only expired
        // entries, never the one this loop stands on, and a list keeps the other iterators valid.
        const std::shared_ptr<KVDisplayBoardDelegate> delegate = entry->lock();
        if (!delegate) {
            entry = mDelegates.erase(entry);
            continue;
        }
        function(*delegate);
        ++entry;
    }
}

// ---- Items ----

std::shared_ptr<KVListItem> KVDisplayBoard::GetListItem(const KVUUID& id) const {
    if (!mScript) return nullptr;
    // The call needs somewhere to put the type of the list in which the item was found; it is not
    // used here.
    int type = -1;
    return mScript->FindListItemAnywhere(id, type);
}

// One list item can have a display item on each of several boards; the board id picks the one for
// this board.
std::shared_ptr<KVItem> KVDisplayBoard::GetItem(const KVUUID& id) const {
    const std::shared_ptr<KVListItem> item = GetListItem(id);
    return item ? item->GetDisplayItem(mBoardID) : nullptr;
}

std::deque<KVUUID> KVDisplayBoard::GetItemIDs() const {
    std::deque<KVUUID> ids;
    for (const auto& [type, id] : mStacking.GetEntries()) ids.push_back(id);
    return ids;
}

std::shared_ptr<KVItem> KVDisplayBoard::CreateItem(std::shared_ptr<KVListItem>) {
    return nullptr;
}

KVUUID KVDisplayBoard::NewListItem(const KVGenericPoint<int>&, int) {
    return KVUUID::Nil();
}

KVUUID KVDisplayBoard::NewItemAt(const KVGenericPoint<int>& point, int kind) {
    // The selection the new card replaces comes back with an undo.
    const KVUndoScope undo(mScript, KVBoardAction::kNewItem);
    // The selection is copied and recorded before UnSelectAll empties it. Recorded afterwards, the
    // undo step would bring back an empty selection.
    const IDs selection(mSelection.begin(), mSelection.end());
    if (mScript) mScript->PrepareUndo(KVBoardAction::kSelection, &selection);
    UnSelectAll();
    const KVGenericPoint<int> at = mSnapToGrid ? SnapPointToGrid(point) : point;
    const KVUUID id = NewListItem(at, kind);
    // An id that did not reach the stacking list, such as the nil id of the base NewListItem, has
    // nothing to select and is handed back as it is.
    if (!ContainsItem(id)) return id;
    const std::shared_ptr<KVListItem> item = GetListItem(id);
    const std::shared_ptr<KVItem> display = item ? item->GetDisplayItem(mBoardID) : nullptr;
    // A card that took the focus while it was being made is left alone, since selecting it would
    // run the focus change a second time.
    if (display && !display->HasFocus()) SelectOnlyItem(item);
    return id;
}

// The board forgets the item before the delegates hear of it, so a delegate that asks back during
// RemoveItem no longer finds the id in the stacking list, the selection or the focus. The focus is
// cleared by Store, without the focus callbacks.
bool KVDisplayBoard::RemoveItem(const KVUUID& id) {
    if (!ContainsItem(id)) return false;
    EraseFromStacking(id);
    RemoveFromSelection(id);
    if (mFocusedItem == id) Store(mFocusedItem, KVUUID::Nil());
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.RemoveItem(*this, id); });
    return true;
}

void KVDisplayBoard::RemoveSelectedItems() {
    // RemoveItem takes ids out of mSelection, so the loop runs over a copy.
    const std::deque<KVUUID> selected = mSelection;
    for (const KVUUID& id : selected) RemoveItem(id);
    // RemoveItem returns early for an id that is not in the stacking list and leaves it selected;
    // this clears such leftovers.
    ClearSelection();
}

void KVDisplayBoard::SetItemRect(KVItem& item, const KVGenericRect<int>& rect) {
    item.SetRect(rect, GetBoardType());
    // A display item without a list item still gets its rectangle, but there is no id under which
    // the delegates could be told.
    if (const KVListItem* owner = item.GetListItem()) {
        const KVUUID id = owner->GetID();
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.UpdateItem(*this, id); });
    }
}

void KVDisplayBoard::MoveItemRect(KVItem& item, int dx, int dy, KVGenericPoint<int> delta) {
    const KVListItem* owner = item.GetListItem();
    if (!owner) return;
    const KVUUID id = owner->GetID();
    // The old rectangle must be recorded before Offset, which changes it. An item without a list
    // item has been turned away above, because the undo record needs an id.
    RecordItemRectForUndo(id, item.GetRect());
    item.Offset(dx, dy, delta, GetBoardType());
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.UpdateItem(*this, id); });
}

void KVDisplayBoard::MoveAllItems(int dx, int dy, KVGenericPoint<int> offset) {
    // GetStackingOrder returns a copy, so the loop holds even if a delegate changes the stacking
    // order while an item moves.
    for (const KVUUID& id : GetStackingOrder())
        if (const std::shared_ptr<KVItem> item = GetItem(id)) MoveItemRect(*item, dx, dy, offset);
}

std::shared_ptr<KVListItem> KVDisplayBoard::FindItemAtPoint(const KVGenericPoint<int>& point, bool* found) {
    std::shared_ptr<KVListItem> result;
    ForEachDelegate([&](KVDisplayBoardDelegate& d) {
        // The first delegate with an answer wins. Later ones are still visited by the loop but no
        // longer asked.
        if (!result) result = d.FindItemAtPoint(*this, point);
    });
    if (found) *found = result != nullptr;
    return result;
}

std::shared_ptr<KVListItem> KVDisplayBoard::HitTestItems(const KVGenericPoint<int>& point) const {
    // Entries run front to back, so the first hit is the item the user sees on top. Inactive items
    // let the point through to those behind them.
    for (const auto& [type, id] : mStacking.GetEntries()) {
        const std::shared_ptr<KVListItem> item = GetListItem(id);
        const std::shared_ptr<KVItem> display = item ? item->GetDisplayItem(mBoardID) : nullptr;
        if (!display || !display->IsActive()) continue;
        const KVGenericRect<int>& r = display->GetRect();
        // The right and bottom edges are outside: with x 10 and width 20 the item covers 10 to 29,
        // so two items that touch never both claim a point.
        if (point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height)
            return item;
    }
    return nullptr;
}

void KVDisplayBoard::DidUpdateItem(const std::shared_ptr<KVListItem>& item) {
    if (!item) return;
    const KVUUID id = item->GetID();
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.UpdateItem(*this, id); });
}

// ---- Stacking order ----

void KVDisplayBoard::ClearStacking() {
    mStacking.Clear();
}

void KVDisplayBoard::AppendToStacking(const KVUUID& id, int type) {
    // The stacking list takes the id first and the type second, while its entries hold the type
    // first. Mind the order when copying between them.
    mStacking.PushBack(id, type);
}

void KVDisplayBoard::PlaceInStacking(const KVUUID& id, int type, bool front) {
    if (front)
        mStacking.PushFront(id, type);
    else
        mStacking.PushBack(id, type);
}

// AddItem is sent for each push, also for an item that was on the board before, as when
// SelectOnlyItem raises a card. A delegate must therefore accept AddItem for an id it already
// shows.
void KVDisplayBoard::PushListItemToFront(const KVUUID& id) {
    if (id == KVUUID::Nil()) return;
    mStacking.PushFront(id);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) {
        d.AddItem(*this, id);
        d.PushListItemToFront(*this, id);
    });
}

void KVDisplayBoard::PushListItemToBack(const KVUUID& id) {
    if (id == KVUUID::Nil()) return;
    mStacking.PushBack(id);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) {
        d.AddItem(*this, id);
        d.PushListItemToBack(*this, id);
    });
}

void KVDisplayBoard::BringSelectedToFront() {
    if (mSelection.empty()) return;
    if (mSelection.size() == 1) {
        BringItemToFront(mSelection.front());
        return;
    }
    // Taken out front to back and brought forward from the last taken, the selected items end up
    // in front in their previous relative order.
    std::vector<KVUUID> selected;
    selected.reserve(mSelection.size());
    // The ids are gathered before any is pushed, because a push changes the entries this loop
    // reads.
    for (const auto& [type, id] : mStacking.GetEntries())
        if (IsItemSelected(id)) selected.push_back(id);
    // For example, with one stacking type, the order A B C D and B and D selected: D is pushed
    // first, then B, which gives B D A C.
    for (auto id = selected.rbegin(); id != selected.rend(); ++id) PushListItemToFront(*id);
}

// The base ignores the ids and only announces the new order; a subclass that overrides this must
// have rebuilt the stacking list before calling it.
void KVDisplayBoard::SetZOrder(const IDs&) {
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.ZOrderChanged(*this); });
}

// ---- Pointer gestures ----

void KVDisplayBoard::MouseDown(const KVMouseEvent& event) {
    // The gesture methods below forward to the pointer helper, which as a friend works directly on
    // the private state of the board. TrackDrag and the right button methods are virtual, so a
    // subclass can step in before the helper.
    mPointer->MouseDown(event);
}

void KVDisplayBoard::MouseUp(const KVMouseEvent& event) {
    mPointer->MouseUp(event);
}

void KVDisplayBoard::HandleClick(const KVMouseEvent& event, bool onRelease) {
    mPointer->HandleClick(event, onRelease);
}

void KVDisplayBoard::MouseDragged(const KVMouseEvent& event, const KVGenericRect<int>& visible) {
    mPointer->MouseDragged(event, visible);
}

void KVDisplayBoard::TrackDrag(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible) {
    mPointer->TrackDrag(point, visible);
}

void KVDisplayBoard::BeginResize(const KVMouseEvent& event, const KVGenericRect<int>& bounds) {
    mPointer->BeginResize(event, bounds);
}

void KVDisplayBoard::RightMouseDown(const KVMouseEvent& event, const KVGenericPoint<int>&) {
    mPointer->RightMouseDown(event);
}

void KVDisplayBoard::RightMouseUp(const KVMouseEvent&, const KVGenericPoint<int>&) {
    mPointer->RightMouseUp();
}

void KVDisplayBoard::HandleContextClick(const KVMouseEvent& event, bool) {
    mPointer->HandleContextClick(event);
}

bool KVDisplayBoard::SelectItemAtPoint(const KVGenericPoint<int>& point) {
    return mPointer->SelectItemAtPoint(point);
}

void KVDisplayBoard::BeginLasso(const KVGenericPoint<int>& point) {
    mPointer->BeginLasso(point);
}

void KVDisplayBoard::UpdateLasso(const KVGenericPoint<int>& point) {
    mPointer->UpdateLasso(point);
}

void KVDisplayBoard::EndLasso() {
    mPointer->EndLasso();
}

void KVDisplayBoard::LassoAddItem(const KVUUID& id) {
    mPointer->LassoAddItem(id);
}

void KVDisplayBoard::LassoRemoveItem(const KVUUID& id) {
    mPointer->LassoRemoveItem(id);
}

bool KVDisplayBoard::IsInLasso(const KVUUID& id) const {
    return mPointer->IsInLasso(id);
}

bool KVDisplayBoard::IsLassoActive() const {
    return mPointer->IsLassoActive();
}

KVGenericRect<int> KVDisplayBoard::GetLassoRect() const {
    return mPointer->GetLassoRect();
}

void KVDisplayBoard::DragSelected(const KVGenericPoint<int>& from, const KVGenericPoint<int>& to) {
    mPointer->DragSelected(from, to);
}

void KVDisplayBoard::MoveItems(const IDs& ids, const KVGenericPoint<int>& from,
                               const KVGenericPoint<int>& to) {
    mPointer->MoveItems(ids, from, to);
}

void KVDisplayBoard::ResizeSelectedItem(const KVGenericPoint<int>& point) {
    mPointer->ResizeSelectedItem(point);
}

bool KVDisplayBoard::MouseDragInArea(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible,
                                     void* view) {
    return mPointer->MouseDragInArea(point, visible, view);
}

void KVDisplayBoard::DragLassoWithAutoScroll(const KVGenericPoint<int>& point,
                                             const KVGenericRect<int>& visible, void* view) {
    mPointer->DragLassoWithAutoScroll(point, visible, view);
}

void KVDisplayBoard::DragSelectedWithAutoScroll(const KVGenericPoint<int>& point,
                                                const KVGenericRect<int>& visible, void* view) {
    mPointer->DragSelectedWithAutoScroll(point, visible, view);
}

void KVDisplayBoard::ResizeWithAutoScroll(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible,
                                          void* view) {
    mPointer->ResizeWithAutoScroll(point, visible, view);
}

bool KVDisplayBoard::IsMousePressed() const {
    return mPointer->IsMousePressed();
}

// ---- Clipboard ----

void KVDisplayBoard::Copy() {
    // A clipboard helper is made for each call and gone after it, so nothing can be carried from a
    // Copy to a later Paste inside the helper.
    KVBoardClipboard(*this).Copy();
}

void KVDisplayBoard::Cut() {
    KVBoardClipboard(*this).Cut();
}

bool KVDisplayBoard::Paste(const KVGenericPoint<int>& point) {
    return KVBoardClipboard(*this).Paste(point);
}

bool KVDisplayBoard::DropData(KVDropData& data, const KVGenericPoint<int>& from,
                              const KVGenericPoint<int>& to, bool move) {
    return KVBoardClipboard(*this).DropData(data, from, to, move);
}

KVGenericRect<int> KVDisplayBoard::GetItemsBounds() const {
    KVGenericRect<int> bounds;
    for (const auto& [type, id] : mStacking.GetEntries()) {
        const std::shared_ptr<KVItem> item = GetItem(id);
        if (!item) continue;
        const KVGenericRect<int>& r = item->GetRect();
        // A non-empty size doubles as the sign that a rectangle has been taken up. Starting from
        // the empty rectangle at (0, 0) instead would stretch the bounds to the origin of the
        // board.
        if (bounds.width > 0 && bounds.height > 0) {
            const int left = std::min(bounds.x, r.x);
            const int top = std::min(bounds.y, r.y);
            const int right = std::max(bounds.x + bounds.width, r.x + r.width);
            const int bottom = std::max(bounds.y + bounds.height, r.y + r.height);
            // For example {10, 10, 20, 20} joined with {50, 0, 10, 10} has the edges 10, 0, 60 and
            // 30, which gives {10, 0, 50, 30}.
            bounds = {left, top, right - left, bottom - top};
        } else {
            bounds = r;
        }
    }
    return bounds;
}

// ---- Commands ----

bool KVDisplayBoard::UpdateCommandUI(KVCommandUIObject& item) {
    const std::int32_t id = item.GetTag();
    // This test comes first so that no later case can enable a changing command on a board that is
    // not editable. The answer is true because the board knows the command, even though it is
    // disabled.
    if (!mEditable && IsChangingCommand(id)) {
        item.SetEnabled(false);
        return true;
    }
    switch (id) {
        case KVBoardCommandID::kClear:
            // While the text of the single selected card is being edited, Clear is disabled, so
            // that it does not take the whole card.
            item.SetEnabled(GetSelectedCount() > 0 && !IsSelectedItemEditing());
            return true;
        case KVBoardCommandID::kCut:
        case KVBoardCommandID::kCopy:
            item.SetEnabled(GetSelectedCount() > 0);
            return true;
        case KVBoardCommandID::kPaste:
            item.SetEnabled(KVBoardClipboard(*this).CanPaste());
            return true;
        default:
            break;
    }
    // The remaining ids are described by command objects; an empty one means that the board does
    // not know the id, and the caller may look elsewhere.
    const KVCommand command = MakeBoardCommand(*this, id);
    if (command.IsEmpty()) return false;
    command.UpdateUI(item);
    return true;
}

bool KVDisplayBoard::ExecuteCommand(int commandID) {
    try {
        switch (commandID) {
            case KVBoardCommandID::kClear:
                // Clear takes the same path as the Delete key, so the subclass's KeyDown decides
                // what is removed. The base KeyDown does nothing.
                KeyDown(KVKey(KVKey::kDelete));
                return true;
            case KVBoardCommandID::kCut:
                Cut();
                return true;
            case KVBoardCommandID::kCopy:
                Copy();
                return true;
            case KVBoardCommandID::kPaste: {
                const KVGenericRect<int> v = GetActiveVisibleArea();
                // A paste by command has no pointer position, so it aims at the middle of what the
                // user sees: a visible area of {100, 50, 800, 600} gives (500, 350).
                Paste({v.x + v.width / 2, v.y + v.height / 2});
                return true;
            }
            case KVBoardCommandID::kAlignSelected:
                return false;
            default:
                break;
        }
        const KVCommand command = MakeBoardCommand(*this, commandID);
        if (command.IsEmpty()) return false;
        command.Execute();
        return true;
    } catch (const KVAssert&) {
        throw;  // a bug, not a failed command
    } catch (const std::exception& error) {
        // A failed command must not pass for a done one.
        const auto* failure = dynamic_cast<const KVException*>(&error);
        std::cerr << "Board command " << commandID
                  << " failed: " << (failure ? failure->GetMessage() : error.what()) << '\n';
        // The exception is captured while its handler is running, the only time current_exception
        // gives it. Delegates can rethrow the pointer to learn the exact type.
        const std::exception_ptr caught = std::current_exception();
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.HandleCommandError(*this, caught); });
        return false;
    }
}

// ---- Arrangement ----

void KVDisplayBoard::AlignSelectedItemsToGrid() {
    // Like the clipboard helper, the arrangement helper lives for one call. It is a friend of the
    // board and can reach the private selection.
    KVBoardArrangement(*this).AlignToGrid();
}

void KVDisplayBoard::AlignSelectedItemsAsColumn(const KVGenericPoint<int>& start) {
    KVBoardArrangement(*this).MakeColumn(start);
}

void KVDisplayBoard::AlignSelectedItemsAsRow(const KVGenericPoint<int>& start) {
    KVBoardArrangement(*this).MakeRow(start);
}

void KVDisplayBoard::CascadeSelectedItems(const KVGenericPoint<int>& start) {
    KVBoardArrangement(*this).Cascade(start);
}

// ---- Selection and focus ----

bool KVDisplayBoard::IsItemSelected(const KVUUID& id) const {
    return mSelectionSet.contains(id);
}

void KVDisplayBoard::RemoveFromSelection(const KVUUID& id) {
    // mSelection and mSelectionSet hold the same ids. Because the set contained the id, the find
    // below must succeed; if the two drifted apart, the erase would get the end iterator, which is
    // undefined behaviour.
    if (mSelectionSet.erase(id) == 0) return;
    mSelection.erase(std::find(mSelection.begin(), mSelection.end(), id));
    ++mChangeCount;
}

void KVDisplayBoard::AddToSelectionFront(const KVUUID& id) {
    // Removing the id first prevents a duplicate and makes a repeated selection move to the front:
    // adding B to A B gives B A.
    RemoveFromSelection(id);
    mSelection.push_front(id);
    mSelectionSet.insert(id);
    ++mChangeCount;
}

void KVDisplayBoard::ClearSelection() {
    if (!mSelection.empty()) ++mChangeCount;
    mSelection.clear();
    mSelectionSet.clear();
}

void KVDisplayBoard::SelectItemByID(const KVUUID& id) {
    if (const std::shared_ptr<KVListItem> item = GetListItem(id)) SelectItem(item);
}

void KVDisplayBoard::SelectItem(const std::shared_ptr<KVListItem>& item) {
    if (!item) return;
    const KVUUID id = item->GetID();
    AddToSelectionFront(id);
    const std::shared_ptr<KVItem> display = item->GetDisplayItem(mBoardID);
    if (!display) return;
    // Only an item selected alone has the focus. Selecting a second one clears it, so typing does
    // not go to one card out of several. The size is read after the id was added, so the first
    // item counts as 1.
    SetCurrentFocusedItem(mSelection.size() == 1 ? id : KVUUID::Nil());
    display->SetSelected(true);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.SelectItem(*this, id); });
}

void KVDisplayBoard::SelectItemText() {
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.SelectItemText(*this); });
}

// The id leaves the selection last, and only on request. Callers that unselect many items pass
// false and clear everything at once at the end. Without a display item the flags and delegates
// are skipped, but the focus and selection are still updated.
void KVDisplayBoard::UnSelectItem(const KVUUID& id, bool removeFromSelection) {
    if (const std::shared_ptr<KVItem> display = GetItem(id)) {
        display->SetSelected(false);
        display->SetDragMark(false);
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.UnSelectItem(*this, id); });
    }
    if (mFocusedItem == id) SetCurrentFocusedItem(KVUUID::Nil());
    if (removeFromSelection) RemoveFromSelection(id);
}

void KVDisplayBoard::ToggleItemSelection(const std::shared_ptr<KVListItem>& item) {
    const std::shared_ptr<KVItem> display = item ? item->GetDisplayItem(mBoardID) : nullptr;
    if (!display) return;
    // The flag of the display item decides here, not the selection set, so the two must agree;
    // SelectItem and UnSelectItem set both.
    if (display->IsSelected())
        UnSelectItem(item->GetID(), true);
    else
        SelectItem(item);
}

void KVDisplayBoard::UnSelectAll() {
    // Delegates are called for each item and might change the selection, so the loop runs over a
    // copy.
    const std::deque<KVUUID> selected = mSelection;
    for (const KVUUID& id : selected) UnSelectItem(id, false);
    ClearSelection();
}

bool KVDisplayBoard::SelectOnlyItem(const std::shared_ptr<KVListItem>& item) {
    if (!item) return false;
    const KVUUID id = item->GetID();
    // An item that is already the whole selection is left untouched: it is neither raised in the
    // stacking order nor announced again.
    if (mSelection.size() == 1 && mSelection.front() == id) return false;
    const std::deque<KVUUID> selected = mSelection;
    for (const KVUUID& other : selected)
        if (other != id) UnSelectItem(other, false);
    // The selection must be empty before SelectItem, which gives the focus only when the item ends
    // up as the only one selected.
    ClearSelection();
    PushListItemToFront(id);
    SelectItem(item);
    return true;
}

void KVDisplayBoard::SelectOnlyItemForEditing(const std::shared_ptr<KVListItem>& item) {
    if (!item) return;
    // This comes before SelectOnlyItem, which may return at once for an item already selected
    // alone; its first area gets the focus either way.
    if (const std::shared_ptr<KVItem> display = item->GetDisplayItem(mBoardID)) display->FocusFirstArea();
    SelectOnlyItem(item);
}

bool KVDisplayBoard::IsSelectedItemEditing() const {
    if (mSelection.size() != 1) return false;
    const std::shared_ptr<KVItem> display = GetItem(mSelection.front());
    return display && display->HasFocusArea();
}

// Until Store runs, GetCurrentFocusedItem still answers the previous id, also during
// WillChangeFocusedItem. The same id given again goes through the whole sequence, losing and
// regaining the focus. Note the arguments: the first callback takes previous, then next; the
// second takes next, then previous.
void KVDisplayBoard::SetCurrentFocusedItem(const KVUUID& next) {
    const KVUUID previous = mFocusedItem;
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.WillChangeFocusedItem(*this, previous, next); });
    if (previous != KVUUID::Nil())
        if (const std::shared_ptr<KVItem> display = GetItem(previous)) display->SetFocus(false);
    if (next != KVUUID::Nil())
        if (const std::shared_ptr<KVItem> display = GetItem(next)) display->SetFocus(true);
    Store(mFocusedItem, next);
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.DidChangeFocusedItem(*this, next, previous); });
}

// ---- Undo ----

void KVDisplayBoard::RecordBoardForUndo() {
    // Each action goes with its own kind of record: a list of ids for kSelection, the board id
    // here, a pair of id and rectangle for kMoveItem. Changing one means changing whatever reads
    // it for that action.
    if (mScript) mScript->PrepareUndo(KVBoardAction::kBoard, &mBoardID);
}

void KVDisplayBoard::RecordItemRectForUndo(const KVUUID& id, const KVGenericRect<int>& before) {
    if (!mScript) return;
    // The record is a local, so its address is good only while PrepareUndo runs.
    const std::pair<KVUUID, KVGenericRect<int>> record{id, before};
    mScript->PrepareUndo(KVBoardAction::kMoveItem, &record);
}

KVDisplayBoard::StackEntries KVDisplayBoard::GetStackEntries() const {
    StackEntries entries;
    entries.reserve(mStacking.GetEntries().size());
    for (const auto& [type, id] : mStacking.GetEntries()) entries.emplace_back(type, id);
    return entries;
}

void KVDisplayBoard::RestoreItems(const StackEntries& stacking, const std::deque<KVUUID>& selection,
                                  const IDs& changed) {
    // The current selection goes first, while its items are still on the board and their display
    // items and views can be told.
    UnSelectAll();
    std::unordered_set<KVUUID, boost::hash<boost::uuids::uuid>> restored;
    restored.reserve(stacking.size());
    for (const auto& [type, id] : stacking) restored.insert(id);
    // The differences are worked out before the stacking list is replaced. For example, going from
    // A B C back to B D leaves A and C in left and D in came.
    IDs left;
    for (const auto& [type, id] : mStacking.GetEntries())
        if (!restored.contains(id)) left.push_back(id);
    IDs came;
    for (const auto& [type, id] : stacking)
        if (!mStacking.Contains(id)) came.push_back(id);
    for (const KVUUID& id : left) {
        // The focused item need not be selected, so the focus can survive UnSelectAll and has to
        // be dropped here if its item leaves.
        if (mFocusedItem == id) Store(mFocusedItem, KVUUID::Nil());
        ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.RemoveItem(*this, id); });
    }
    mStacking.Clear();
    for (const auto& [type, id] : stacking) mStacking.PushBack(id, type);
    // Arrivals are announced once the list is rebuilt, so a delegate that asks for the order or
    // the item's place gets the restored state.
    for (const KVUUID& id : came) ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.AddItem(*this, id); });
    for (const KVUUID& id : changed)
        if (mStacking.Contains(id))
            ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.UpdateItem(*this, id); });
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.ZOrderChanged(*this); });
    // SelectItemByID puts each id at the front, so walking backwards restores the order: for A B,
    // first B and then A is selected. Ids no longer on the board are skipped.
    for (auto id = selection.rbegin(); id != selection.rend(); ++id)
        if (mStacking.Contains(*id)) SelectItemByID(*id);
    PostSelectionChanged();
}

KVDisplayBoardDelegate::UndoHandler KVDisplayBoard::PrepareUndo() {
    KVDisplayBoardDelegate::UndoHandler result;
    ForEachDelegate([&](KVDisplayBoardDelegate& d) {
        // Every delegate is asked, and a later handler replaces an earlier one; an empty handler
        // does not wipe out one already found.
        if (KVDisplayBoardDelegate::UndoHandler handler = d.PrepareUndo(*this)) result = std::move(handler);
    });
    return result;
}

void KVDisplayBoard::WillUndoItemAttribute(const KVUUID& id, const std::string& attribute) {
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.WillUndoItemAttribute(*this, id, attribute); });
}

void KVDisplayBoard::DidUndoItemAttribute(const KVUUID& id, const std::string& attribute) {
    ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.DidUndoItemAttribute(*this, id, attribute); });
}

// ---- Messages ----

void KVDisplayBoard::PostBoardMessage(const KVMessage& message) {
    // The notification holds only a pointer to the message. Callers pass temporaries, which live
    // until this call returns, so the message must not be kept for later delivery.
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, GetSubjectSender()));
}

void KVDisplayBoard::PostItemsAdded(const IDs& ids) {
    PostBoardMessage(KVUpdateBoardAddItemMessage(ids, this));
}

void KVDisplayBoard::PostItemsRemoved(const IDs& ids) {
    PostBoardMessage(KVUpdateBoardRemoveItemMessage(ids, this));
    // The test looks at the stacking list as it is now, so call this after the items have been
    // taken out; called before, a board about to become empty is missed.
    if (mStacking.Empty()) PostBoardMessage(KVUpdateBoardInvalidateDisplayMessage(ids, this));
}

void KVDisplayBoard::PostItemsDisplayChanged(const IDs& ids) {
    PostBoardMessage(KVUpdateBoardDisplayChangeItemMessage(ids, this));
}

void KVDisplayBoard::PostSubordinationChanged(const IDs& ids) {
    const KVBeatSubToMessage message(ids);
    KVNotificationCenter::GetInstance().Dispatch(
        KVNotification(&message, mScript ? mScript->GetSubjectSender() : nullptr));
}

// The selection methods above do not call this themselves. Whoever changes the selection posts
// once when finished, as RestoreItems does, and observers are spared the steps in between.
void KVDisplayBoard::PostSelectionChanged() {
    KVNotificationCenter::GetInstance().PostNotification(kSelectionChanged, GetSubjectSender());
}
