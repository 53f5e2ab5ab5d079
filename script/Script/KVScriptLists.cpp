// The script's list items: adding, removing and finding them on its boards, their rectangles and
// page goals, with the undo preparation and the board messages that go with them.

#include "script/Script/KVScript.h"

#include <utility>

#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Script/KVDisplayBoardOperations.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Undo/KVBoardActions.h"

namespace {

// Null either when no factory is installed or when the factory keeps no operations, so callers
// have a single pointer to check.
KVDisplayBoardOperations* BoardOperations() {
    KVScriptPartsFactory* factory = KVScriptPartsFactory::GetInstalled();
    return factory ? factory->GetBoardOperations() : nullptr;
}

}  // namespace

// ---- Boards ----

KVGenericPoint<int> KVScript::GetBoardScrollPosition(const KVUUID& boardID) const {
    const std::shared_ptr<KVDisplayBoard> board = GetDisplayBoard(boardID);
    KVDisplayBoardOperations* operations = BoardOperations();
    return board && operations ? operations->GetScrollOrigin(*board) : KVGenericPoint<int>();
}

// Without a registered board or without operations the position is dropped silently, and the
// getter above answers a default-made point.
void KVScript::SetBoardScrollPosition(const KVUUID& boardID, const KVGenericPoint<int>& position) {
    const std::shared_ptr<KVDisplayBoard> board = GetDisplayBoard(boardID);
    KVDisplayBoardOperations* operations = BoardOperations();
    if (board && operations) operations->SetScrollOrigin(*board, position);
}

// The notification is given a pointer to the caller's message, which may be a temporary, as in
// DeleteListItem: it lives only until the calling statement ends.
void KVScript::PostBoardMessage(const KVMessage& message) {
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, GetSubjectSender()));
}

// ---- Items ----

// Only an open undo group records the items: the list of them is made for one alone.
void KVScript::PrepareListUndo(int actionID, const std::shared_ptr<KVListItem>& item) {
    const KVUndoMgr* undoMgr = GetUndoMgr();
    if (!undoMgr || !undoMgr->GetOpenUndo()) return;
    const ListItems items{item};
    PrepareUndo(actionID, &items);
}

// The body is an item's only text: a value of its type is found only under its key.
void KVScript::AdoptItemTexts(KVListItem& item) {
    if (KVAttributeValue<std::shared_ptr<KVFolioText>>* content = item.FindValue(kContentAttributeKey))
        content->SetUndoMgr(GetUndoMgr());
}

std::shared_ptr<KVListItem> KVScript::CreateListItemWithID(
    const KVUUID& itemID, int type, std::shared_ptr<KVAttributeValue<std::shared_ptr<KVFolioText>>> body) {
    // Starts as a failure, so that only an explicit kListCreated from the manager lets the item go
    // on to the list below. The item is not put on a board here; AddListItem does that.
    int result = kListCreateFailed;
    std::shared_ptr<KVListItem> item = mListMgr.CreateItemWithID(itemID, type, result, std::move(body));
    if (result != kListCreated) return nullptr;
    mListMgr.AddItemToList(item);
    return item;
}

int KVScript::AddListItem(const KVUUID& boardID, std::shared_ptr<KVListItem> item) {
    // Recorded before the manager takes the item in, so the undo group is prepared against the
    // state without it.
    PrepareListUndo(KVBoardAction::kNewItem, item);
    KVUndoMgr* undoMgr = GetUndoMgr();
    // The board's own undo action is set only inside an open undo group. An unknown board id
    // reaches MakeUndoAction as a null board.
    if (KVDisplayBoardOperations* operations = BoardOperations();
        operations && undoMgr && undoMgr->GetOpenUndo())
        SetUndoAction(operations->MakeUndoAction(GetDisplayBoard(boardID).get()));
    if (item) AdoptItemTexts(*item);
    // The item is moved away here, so every step that reads it has to come earlier.
    return mListMgr.AddItem(boardID, std::move(item));
}

void KVScript::RemoveListItem(const KVUUID& boardID, const KVUUID& itemID) {
    const std::shared_ptr<KVListItem> item = FindListItem(itemID, boardID);
    // An undo record of nothing would have nothing to put back.
    if (!item) return;
    // The undo record is prepared while the item is still on the board; after the removal there
    // would be no earlier state to record.
    PrepareListUndo(KVBoardAction::kDeleteItem, item);
    mListMgr.RemoveItem(boardID, itemID);
    // The model is already changed at this point: without operations only the removal of the views
    // is skipped.
    KVDisplayBoardOperations* operations = BoardOperations();
    if (!operations) return;
    // Walks the whole registry instead of asking GetDisplayBoard, which stops at the first match,
    // so each board registered under this id drops its view.
    for (const auto& [type, entry] : GetDisplayBoards())
        if (entry.subscriberID == boardID && entry.board) operations->RemoveItemView(*entry.board, itemID);
}

void KVScript::DeleteListItem(const KVUUID& id) {
    // A copy: the caller's id may be a list's own key, which the item's removal frees.
    const KVUUID itemID = id;
    // The boards are searched first, and the wider search runs only when none of them has the
    // item. This shared pointer also keeps the item alive past ForgetItem until the method
    // returns.
    std::shared_ptr<KVListItem> item = FindItemInBoards(itemID);
    int listType = -1;
    if (!item) item = FindListItemAnywhere(itemID, listType);
    if (!item) return;
    PrepareListUndo(KVBoardAction::kDeleteItem, item);
    mListMgr.ForgetItem(itemID);
    // Posted after the manager has forgotten the item. Unlike RemoveListItem, this method removes
    // no views itself; the message carries the id to whoever listens.
    PostBoardMessage(KVBeatRemovedMessage(itemID));
}

std::shared_ptr<KVListItem> KVScript::FindListItem(const KVUUID& itemID, const KVUUID& boardID) const {
    int result = kListNotFound;
    return mListMgr.FindItemInBoard(boardID, itemID, result);
}

// The first registry entry whose subscriber id finds the item decides; later boards are not asked.
std::shared_ptr<KVListItem> KVScript::FindItemInBoards(const KVUUID& itemID) const {
    for (const auto& [type, entry] : GetDisplayBoards())
        if (std::shared_ptr<KVListItem> item = FindListItem(itemID, entry.subscriberID)) return item;
    return nullptr;
}

// Null has two causes: the item is not on that board, or it has no display item for it.
std::shared_ptr<KVItem> KVScript::GetItemDisplayItem(const KVUUID& itemID, const KVUUID& boardID) const {
    const std::shared_ptr<KVListItem> item = FindListItem(itemID, boardID);
    return item ? item->GetDisplayItem(boardID) : nullptr;
}

// Beats are searched before structure points, so an id found among the beats never reaches the
// second list.
std::shared_ptr<KVListItem> KVScript::FindBeatOrStructurePoint(const KVUUID& itemID) const {
    int result = kListNotFound;
    for (int listType : {kBeatListType, kStructurePointListType})
        if (std::shared_ptr<KVListItem> item = mListMgr.FindItemInTypeList(itemID, listType, result))
            return item;
    return nullptr;
}

// Answers the given rectangle in every case, so the result does not tell whether anything was
// stored. No undo is prepared here.
KVGenericRect<int> KVScript::SetItemRect(const KVUUID& itemID, const KVUUID& boardID,
                                         const KVGenericRect<int>& rect) {
    const std::shared_ptr<KVListItem> item = FindBeatOrStructurePoint(itemID);
    if (!item) return rect;
    const int listType = mListMgr.GetSubscriberType(boardID);
    // The display item is looked up under the id kept for the board's type, not under boardID
    // itself.
    const std::shared_ptr<KVItem> display = item->GetDisplayItem(mListMgr.GetBoardIDOfType(listType));
    if (!display) return rect;
    display->SetRect(rect, listType);
    // The rectangle goes to each registered board, not just to the one named by boardID.
    if (KVDisplayBoardOperations* operations = BoardOperations())
        for (const auto& [type, entry] : GetDisplayBoards())
            if (entry.board) operations->SetItemRect(*entry.board, *display, rect);
    return rect;
}

double KVScript::SetItemPageGoal(const KVUUID& itemID, double pageGoal) {
    const std::shared_ptr<KVListItem> item = FindBeatOrStructurePoint(itemID);
    // 0 is a page goal (the first page): an unknown item answers "no page goal" and tells no one.
    if (!item) return KVListItem::kNoPageGoal;
    PrepareListUndo(KVBoardAction::kPageGoal, item);
    item->SetPageGoal(pageGoal);
    // Read back from the item instead of echoing pageGoal, so the caller gets the value the item
    // really holds.
    const double stored = item->GetSubordinateToNumber();
    // While a script loads the goal is still set, but no message goes out.
    if (!IsLoading()) PostBoardMessage(KVBeatSubToMessage(itemID));
    return stored;
}
