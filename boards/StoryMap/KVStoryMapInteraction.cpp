// How the story map answers the pointer and its context menu.

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVContextMenu.h"
#include "Common/UI/KVContextMenuFactory.h"
#include "Common/Undo/KVUndoScope.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapCommandHandler.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Messages/KVUpdateBoardMessage.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVBoardActions.h"

namespace {

void Track(const char* event) {
    KVUsageAnalytics::TrackEvent(event, "", "");
}

std::shared_ptr<KVContextMenuItem> Entry(const char* title, int commandID, bool enabled, const char* kind) {
    auto item = std::make_shared<KVContextMenuItem>(title, commandID, enabled, false);
    item->extra1 = kind;
    return item;
}

// A null item gives false, so callers hand over the result of ItemAt unchecked.
bool IsBeatOrStructurePoint(const std::shared_ptr<KVListItem>& item) {
    return item && (item->GetType() == kBeatListItem || item->GetType() == kStructurePointListItem);
}

}  // namespace

// A view answers first; without one that answers, the board's own hit test does.
std::shared_ptr<KVListItem> KVStoryMapDisplayBoard::ItemAt(const KVGenericPoint<int>& point) {
    bool found = false;
    std::shared_ptr<KVListItem> item = FindItemAtPoint(point, &found);
    // The flag decides, not the pointer: when a view answers with found set and a null item, the
    // point counts as empty and the hit test is not asked.
    return found ? item : HitTestItems(point);
}

// False as well when there is no handler, so a true answer lets callers use
// KVStoryMapCommandHandler::Get() without a null check of their own.
bool KVStoryMapDisplayBoard::RunsAppCommand(int commandID) const {
    const KVStoryMapCommandHandler* handler = KVStoryMapCommandHandler::Get();
    return handler && handler->HandlesCommand(commandID);
}

// Show and Remove appear only over a beat or structure point. The two application commands stay in
// the menu without a handler, but disabled. Separators carry command 0, the value ShowContextMenu
// reads as nothing chosen.
KVContextMenuItem::ItemList KVStoryMapDisplayBoard::GetContextMenuEntries(const KVGenericPoint<int>& point) {
    KVContextMenuItem::ItemList entries;
    entries.push_back(Entry("New Beat", kNewBeatCommand, true, kCommandKind));
    entries.push_back(Entry("New Structure Point", kNewStructurePointCommand, true, kCommandKind));
    if (IsBeatOrStructurePoint(ItemAt(point))) {
        entries.push_back(Entry("-", 0, false, kSeparatorKind));
        entries.push_back(Entry("Show", kShowCommand, true, kCommandKind));
        entries.push_back(Entry("Remove", kRemoveCommand, true, kCommandKind));
    }
    entries.push_back(Entry("-", 0, false, kSeparatorKind));
    entries.push_back(Entry("Change Target Script Length...", kTargetLengthCommand,
                            RunsAppCommand(kTargetLengthCommand), kCommandKind));
    entries.push_back(
        Entry("Hide Story Map", kHideStoryMapCommand, RunsAppCommand(kHideStoryMapCommand), kCommandKind));
    return entries;
}

// The two points serve different ends: boardPoint finds the item and is where the command acts,
// menuPoint is where the menu opens. The item under the pointer is marked as context target while
// the menu is up.
void KVStoryMapDisplayBoard::ShowContextMenu(const KVGenericPoint<int>& boardPoint,
                                             const KVGenericPoint<int>& menuPoint) {
    if (!GetScript()) return;
    const KVContextMenuItem::ItemList entries = GetContextMenuEntries(boardPoint);
    const std::shared_ptr<KVListItem> target = ItemAt(boardPoint);
    const std::shared_ptr<KVItem> highlighted = target ? target->GetDisplayItem(GetBoardID()) : nullptr;
    if (highlighted) highlighted->SetContextTarget(true);
    int chosen = 0;
    try {
        KVContextMenu menu;
        chosen = menu.Show(entries, menuPoint).commandID;
    } catch (...) {
        // The mark has to come off on this path too, or the item would stay highlighted after a
        // failed menu; the exception then goes on to the caller.
        if (highlighted) highlighted->SetContextTarget(false);
        throw;
    }
    // Cleared before the command runs, since the command may change or remove the marked item.
    if (highlighted) highlighted->SetContextTarget(false);
    if (chosen != 0) DoContextCommand(chosen, boardPoint);
}

void KVStoryMapDisplayBoard::RightMouseUp(const KVMouseEvent& event,
                                          const KVGenericPoint<int>& menuLocation) {
    // Without a menu factory no menu is shown, yet the base class still gets the event.
    if (KVContextMenuFactory::TryGetInstance()) ShowContextMenu(event.GetLocation(), menuLocation);
    KVDisplayBoard::RightMouseUp(event, menuLocation);
}

// Shared by the context menu and the double click, so each case checks its own conditions again
// instead of relying on which entries were enabled. Layout is finished first because the cases
// turn the point into a page or an item.
void KVStoryMapDisplayBoard::DoContextCommand(int commandID, const KVGenericPoint<int>& point) {
    KVScript* script = GetScript();
    if (!script) return;
    FinishLayout();
    switch (commandID) {
        case kNewBeatCommand:
        case kNewStructurePointCommand: {
            const bool beat = commandID == kNewBeatCommand;
            const KVUndoScope undo(script, KVBoardAction::kNewItem);
            int result = 0;
            const std::shared_ptr<KVListItem> item =
                script->CreateListItem(beat ? kBeatListItem : kStructurePointListItem, result);
            Track(beat ? "SMRtClickAddBeat" : "SMRtClickAddSP");
            // A failed creation leaves before any marker or page goal is made.
            if (result != kListCreated || !item) return;
            MakeMarker(item);
            // The goal is set before AddListItemToMap, which posts the added message: AddBeats,
            // for one, passes over items whose subordinate number is below 0.
            item->SetPageGoal(PageIndexAtX(point.x));
            AddListItemToMap(item);
            return;
        }
        case kShowCommand: {
            const std::shared_ptr<KVListItem> item = ItemAt(point);
            if (!IsBeatOrStructurePoint(item)) return;
            // The message is a local and the notification gets its address, so it must not be used
            // after this case returns.
            const KVUpdateBoardShowBoardItem message({item->GetID()}, this);
            KVNotificationCenter::GetInstance().Dispatch(
                KVNotification(&message, script->GetSubjectSender()));
            Track(item->GetType() == kStructurePointListItem ? "SMSPNavigate" : "SMBeatNavigate");
            return;
        }
        case kRemoveCommand: {
            const std::shared_ptr<KVListItem> item = ItemAt(point);
            if (!IsBeatOrStructurePoint(item)) return;
            {
                const KVUndoScope undo(script, KVBoardAction::kPageGoal);
                // Remove clears the page goal and does not delete the beat or structure point from
                // the script. Once BelongsOnMap turns false for the item, the sync code takes it
                // off the map.
                script->SetItemPageGoal(item->GetID(), KVListItem::kNoPageGoal);
                UpdateItemPosition(item);
            }
            Track(item->GetType() == kStructurePointListItem ? "RemoveSP" : "RemoveBeat");
            return;
        }
        case kTargetLengthCommand: {
            // A double click on the ruler arrives here without passing through the menu, so the
            // check that greys out the entry is repeated.
            if (!RunsAppCommand(commandID)) return;
            Track("DblClkTargetSL");
            // The dialog runs inside this call: the board may be gone when it returns.
            const std::shared_ptr<KVDisplayBoard> keep = weak_from_this().lock();
            KVStoryMapCommandHandler::Get()->RunCommand(*this, commandID);
            // A new target length can change the number of pages shown and with it the width of
            // each, so every stacked item is placed again, not just those near the end.
            for (const KVUUID& id : GetStackingOrder()) UpdateItemPosition(GetListItem(id));
            return;
        }
        case kHideStoryMapCommand:
            if (RunsAppCommand(commandID)) KVStoryMapCommandHandler::Get()->RunCommand(*this, commandID);
            return;
        default:
            return;
    }
}

void KVStoryMapDisplayBoard::MouseDoubleClick(const KVMouseEvent& event, std::shared_ptr<KVListItem> item) {
    DoubleClickAt(event.GetLocation(), item);
}

// With an item, its display kind decides: a scene bar navigates, a marker runs Show. The return
// after that keeps a double click on an item lying over the ruler from also opening the target
// length dialog.
void KVStoryMapDisplayBoard::DoubleClickAt(const KVGenericPoint<int>& point,
                                           const std::shared_ptr<KVListItem>& item) {
    if (item) {
        const std::shared_ptr<KVItem> display = item->GetDisplayItem(GetBoardID());
        if (!display) return;
        if (display->GetKind() == kSceneBarKind) {
            // The scene is looked up again at the point, so the bar navigated to is the one ItemAt
            // finds there, which need not be the item passed in.
            const std::shared_ptr<KVListItem> scene = ItemAt(point);
            const std::shared_ptr<KVItem> bar = scene ? scene->GetDisplayItem(GetBoardID()) : nullptr;
            if (scene && scene->GetType() == kSceneListItem && bar) NavigateToScene(bar->GetIndex());
        } else if (display->GetKind() == kBeatMarkerKind || display->GetKind() == kStructurePointMarkerKind) {
            DoContextCommand(kShowCommand, point);
        }
        return;
    }
    const KVGenericRect<int> ruler = GetRulerRect();
    // The right and bottom edges are outside the ruler.
    if (point.x >= ruler.x && point.x < ruler.Right() && point.y >= ruler.y && point.y < ruler.Bottom())
        DoContextCommand(kTargetLengthCommand, point);
}

void KVStoryMapDisplayBoard::NavigateToScene(int sceneIndex) {
    Track("DblSceneNavig");
    // -1 is let through because it is the index of the bar for the text before the first scene
    // heading; anything lower is refused.
    if (sceneIndex < -1 || !GetScript()) return;
    if (KVStoryMapCommandHandler* handler = KVStoryMapCommandHandler::Get())
        handler->NavigateToScene(*this, sceneIndex);
}

// ---- Moving by page ----

void KVStoryMapDisplayBoard::PressAt(const KVGenericPoint<int>& point) {
    // A drag from here reads the pages under the pointer.
    FinishLayout();
    // The press point doubles as the sign that a press is under way: a default point means none,
    // which DragMoved tests and MouseUpAt restores.
    mPress = point;
    mCurrentPoint = point;
    SetMouseState(kIdle);
}

// The state turns to moving only when something is selected and the press landed on a beat or
// structure point, so a drag begun on a scene bar moves nothing.
void KVStoryMapDisplayBoard::DragMoved(const KVGenericPoint<int>& point) {
    if (mPress == KVGenericPoint<int>()) return;
    if (GetSelectedCount() > 0) {
        const std::shared_ptr<KVListItem> item = ItemAt(mPress);
        if (IsBeatOrStructurePoint(item)) SetMouseState(kMovingItems);
    }
    mCurrentPoint = point;
}

void KVStoryMapDisplayBoard::MouseUpAt(const KVGenericPoint<int>& point) {
    // The empty list is ignored by DropSelection, which works on the board's selection. It needs
    // the moving state, so the reset to idle comes after it.
    if (GetMouseState() == kMovingItems) DropSelection({}, point);
    mPress = {};
    SetMouseState(kIdle);
}

void KVStoryMapDisplayBoard::DropSelection(const IDs&, const KVGenericPoint<int>& point) {
    KVScript* script = GetScript();
    const KVGenericRect<int>& area = GetDisplayArea();
    const bool inside =
        point.x >= area.x && point.x < area.Right() && point.y >= area.y && point.y < area.Bottom();
    // A drop outside the display area changes no page goal, and the items stay where they were.
    if (!script || !inside || GetMouseState() != kMovingItems) return;
    FinishLayout();
    mCurrentPoint = point;
    {
        const KVUndoScope undo(script, KVBoardAction::kPageGoal);
        // Worked out once, so the whole selection lands on the same page whatever distance lay
        // between the items.
        const int page = PageIndexAtX(mCurrentPoint.x);
        const std::deque<KVUUID> selected = GetSelectedItems();
        for (const KVUUID& id : selected) {
            const std::shared_ptr<KVListItem> item = GetListItem(id);
            // Scene bars in the selection are skipped, as their place comes from the text and not
            // from a page goal.
            if (!IsBeatOrStructurePoint(item)) continue;
            script->SetItemPageGoal(id, page);
            UpdateItemPosition(item);
        }
        SetZOrder(GetStackingOrder());
    }
    UnSelectAll();
    PostItemsDisplayChanged({});
    SetMouseState(kIdle);
}

// Gives each beat or structure point the page under the point, whether or not it is on the map
// yet. With A already stacked, B not, and a scene S, the ids A, B, S give moved = A and added = B,
// and S is passed over. The answer is true only if something was added: a drop that just moves
// items returns false.
bool KVStoryMapDisplayBoard::DropListItems(const KVGenericPoint<int>& point, const IDs& ids) {
    KVScript* script = GetScript();
    if (!script) return false;
    FinishLayout();
    IDs added;
    IDs moved;
    {
        const KVUndoScope undo(script, KVBoardAction::kPageGoal);
        for (const KVUUID& id : ids) {
            int type = kNoListItemType;
            const std::shared_ptr<KVListItem> item = script->FindListItemAnywhere(id, type);
            if (!item || (type != kBeatListItem && type != kStructurePointListItem)) continue;
            Track(type == kBeatListItem ? "DragBeattoSM" : "DragSPtoSM");
            // New here is what the board does not stack yet: a list item made for this board is
            // already in its list.
            const bool isNew = !ContainsItem(id);
            MakeMarker(item);
            script->AddListItem(GetBoardID(), item);
            script->SetItemPageGoal(id, PageIndexAtX(point.x));
            // The newcomer goes on top of the stack; one already there is raised and placed again.
            if (isNew) {
                PushListItemToFront(id);
                added.push_back(id);
            } else {
                BringToFront(id);
                UpdateItemPosition(item);
                moved.push_back(id);
            }
        }
        RefreshArea();
    }
    // Announced after RefreshArea and outside the undo scope, moved items apart from added ones,
    // so listeners hear of each change once the board's own state is settled.
    if (!moved.empty()) {
        script->PostBoardMessage(KVBeatSubToMessage(moved));
        PostItemsDisplayChanged(moved);
    }
    if (!added.empty()) {
        script->PostBoardMessage(KVBeatAddedMessage(added));
        PostItemsAdded(added);
    }
    return !added.empty();
}

// The item is made first and then dropped like one dragged in, which gives it its page goal. The
// drop passes over kinds that are neither beat nor structure point, but their id is returned all
// the same. Nil means no item was made.
KVUUID KVStoryMapDisplayBoard::NewListItem(const KVGenericPoint<int>& point, int kind) {
    const std::shared_ptr<KVListItem> item = NewItem(kind, -1);
    if (!item) return KVUUID::Nil();
    // The drop announces the new item to the other boards.
    DropListItems(point, {item->GetID()});
    return item->GetID();
}
