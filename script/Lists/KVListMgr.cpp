/*
 * Keeps the script's items in two sets of lists: one typed list per item type, made at
 * construction, and one subscriber list per board, made when a board type is first asked for. An
 * item is shared between its typed list and the boards that show it, so removing it from a board
 * also releases its display item there. Three maps describe the boards (id to list, id to type,
 * type to id) and are filled and erased together.
 */
#include "script/Lists/KVListMgr.h"

#include <utility>

#include "Common/Notify/KVAttributeKeys.h"

#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVListItem.h"

KVListMgr::KVListMgr() {
    for (int type = 0; type < kListTypeCount; ++type)
        mLists.emplace(type, std::make_shared<KVItemList>(type));
}

KVListMgr::~KVListMgr() {
    ReleaseItemTexts();
}

void KVListMgr::ReleaseItemTexts() {
    // Taking the list as const picks the const GetItemMap, so this walk does not move the list's
    // change count.
    const auto release = [](const KVList& list) {
        for (const auto& [id, item] : list.GetItemMap()) {
            KVAttributeValue<std::shared_ptr<KVFolioText>>* content =
                item ? item->FindValue(kContentAttributeKey) : nullptr;
            if (content) content->SetUndoMgr(nullptr);
        }
    };
    for (const auto& [type, list] : mLists) release(*list);
    for (const auto& [id, list] : mSubscriberLists) release(*list);
}

std::shared_ptr<KVListItem> KVListMgr::CreateItem(
    int type, int& result, std::shared_ptr<KVAttributeValue<std::shared_ptr<KVFolioText>>> body) const {
    return CreateItemWithID(KVUUID::Create(), type, result, std::move(body));
}

std::shared_ptr<KVListItem> KVListMgr::CreateItemWithID(
    const KVUUID& id, int type, int& result,
    std::shared_ptr<KVAttributeValue<std::shared_ptr<KVFolioText>>> body) const {
    // A type without a typed list, such as -1, gives null and kListCreateFailed. A new item is in
    // no list until the caller adds it.
    if (!mLists.contains(type)) {
        result = kListCreateFailed;
        return nullptr;
    }
    result = kListCreated;
    return std::make_shared<KVListItem>(type, id, std::move(body));
}

int KVListMgr::AddItem(const KVUUID& boardID, std::shared_ptr<KVListItem> item) {
    if (!item) return kListEmptyItem;
    // Outside data may name a board that is gone or a type no list takes: a code, never a crash.
    const std::shared_ptr<KVSubscriberList> board = GetSubscriberList(boardID);
    // Both lists are looked up before anything is stored, so an unknown board leaves the typed
    // list unchanged.
    const std::shared_ptr<KVItemList> typed = GetItemList(item->GetType());
    if (!board || !typed) return kListNotFound;
    // An item already in its typed list may still be new to this board: adding it to a second
    // board skips this step and answers with the board list's own code.
    if (!typed->Contains(item->GetID())) {
        const int added = typed->AddItem(item);
        if (added != kListAdded) return added;
    }
    return board->AddItem(std::move(item));
}

int KVListMgr::AddItemToList(std::shared_ptr<KVListItem> item) {
    if (!item) return kListEmptyItem;
    const std::shared_ptr<KVItemList> list = GetItemList(item->GetType());
    if (!list) return kListNotFound;
    return list->AddItem(std::move(item));
}

// Writes `type` only when the board holds the item; callers start it at -1 and read that as not
// found.
int KVListMgr::RemoveFromBoard(const KVUUID& boardID, KVSubscriberList& list, const KVUUID& itemID,
                               int& type) {
    int status = kListLookupMissed;
    const std::shared_ptr<KVListItem> item = list.GetItem(itemID, status);
    if (!item) return status;
    type = item->GetType();
    item->RemoveDisplayItem(boardID);
    return list.RemoveItem(itemID);
}

int KVListMgr::RemoveItem(const KVUUID& boardID, const KVUUID& itemID) {
    const std::shared_ptr<KVSubscriberList> list = GetSubscriberList(boardID);
    if (!list) return kListNothingRemoved;
    int type = -1;
    int result = RemoveFromBoard(boardID, *list, itemID, type);
    // The item stays in its typed list while another board may still show it.
    const bool onlyBoard = mSubscriberLists.size() == 1;
    // The typed list's code replaces the board's. When the board lacked the item, type is still -1
    // and the typed list is left alone.
    if (type >= 0 && onlyBoard)
        if (const std::shared_ptr<KVItemList> typed = GetItemList(type)) result = typed->RemoveItem(itemID);
    return result;
}

int KVListMgr::RemoveItemEverywhere(const KVUUID& itemID) {
    int result = kListNothingRemoved;
    int type = -1;
    // Each pass overwrites result, but type survives from any board that held the item. If none
    // did, the typed lists are not touched, even when one holds the item.
    for (const auto& [boardID, list] : mSubscriberLists)
        result = RemoveFromBoard(boardID, *list, itemID, type);
    if (type < 0) return result;
    const std::shared_ptr<KVItemList> typed = GetItemList(type);
    return typed ? typed->RemoveItem(itemID) : result;
}

int KVListMgr::ForgetItem(const KVUUID& id) {
    // A copy: the caller's id may be the key of a list the first removal frees.
    const KVUUID itemID = id;
    bool removed = false;
    int type = -1;
    // The removal stands left of || so that it runs for every list; with `removed` first, one
    // success would skip the rest.
    for (const auto& [boardID, list] : mSubscriberLists)
        removed = RemoveFromBoard(boardID, *list, itemID, type) == kListRemoved || removed;
    for (auto& [listType, list] : mLists) removed = list->RemoveItem(itemID) == kListRemoved || removed;
    return removed ? kListRemoved : kListNothingRemoved;
}

namespace {

// A missing list and a missing item both give null with kListNotFound.
std::shared_ptr<KVListItem> FindIn(const std::shared_ptr<KVList>& list, const KVUUID& itemID, int& result) {
    std::shared_ptr<KVListItem> found = list ? list->Find(itemID) : nullptr;
    result = found ? kListFound : kListNotFound;
    return found;
}

}  // namespace

std::shared_ptr<KVListItem> KVListMgr::FindItemInTypeList(const KVUUID& itemID, int listType,
                                                          int& result) const {
    return FindIn(GetItemList(listType), itemID, result);
}

std::shared_ptr<KVListItem> KVListMgr::FindItemInBoard(const KVUUID& boardID, const KVUUID& itemID,
                                                       int& result) const {
    return FindIn(GetSubscriberList(boardID), itemID, result);
}

std::shared_ptr<KVListItem> KVListMgr::FindItem(const KVUUID& itemID, int& listType) const {
    for (const auto& [type, list] : mLists) {
        if (std::shared_ptr<KVListItem> found = list->Find(itemID)) {
            listType = type;
            return found;
        }
    }
    listType = -1;
    return nullptr;
}

// Later calls for the type return the same id until RemoveSubscriberList drops the board; the next
// call then makes a new one.
KVUUID KVListMgr::GetBoardIDForType(int boardType) {
    const auto known = mSubscriberOfType.find(boardType);
    if (known != mSubscriberOfType.end()) return known->second;
    const KVUUID id = KVUUID::Create();
    mTypeOfSubscriber.emplace(id, boardType);
    mSubscriberLists.emplace(id, std::make_shared<KVSubscriberList>(id));
    mSubscriberOfType.emplace(boardType, id);
    return id;
}

// Makes no board, unlike GetBoardIDForType: a nil id means the type has none yet.
KVUUID KVListMgr::GetBoardIDOfType(int boardType) const {
    const auto found = mSubscriberOfType.find(boardType);
    return found == mSubscriberOfType.end() ? KVUUID::Nil() : found->second;
}

KVUUID KVListMgr::GetFirstSubscriberOfType(int boardType) const {
    for (const auto& [id, type] : mTypeOfSubscriber)
        if (type == boardType) return id;
    return KVUUID::Nil();
}

// Answers 1 for a known board and 0 for an unknown one. The board's items stay in their typed
// lists.
int KVListMgr::RemoveSubscriberList(const KVUUID& boardID) {
    for (auto entry = mSubscriberOfType.begin(); entry != mSubscriberOfType.end(); ++entry) {
        if (entry->second == boardID) {
            // Erasing invalidates the iterator, so the loop must end before it is advanced.
            mSubscriberOfType.erase(entry);
            break;
        }
    }
    mSubscriberLists.erase(boardID);
    return static_cast<int>(mTypeOfSubscriber.erase(boardID));
}

std::shared_ptr<KVSubscriberList> KVListMgr::GetSubscriberList(const KVUUID& boardID) const {
    const auto found = mSubscriberLists.find(boardID);
    return found == mSubscriberLists.end() ? nullptr : found->second;
}

std::shared_ptr<KVItemList> KVListMgr::GetItemList(int listType) const {
    const auto found = mLists.find(listType);
    return found == mLists.end() ? nullptr : found->second;
}

std::vector<int> KVListMgr::GetListTypes() const {
    std::vector<int> types;
    for (const auto& [type, list] : mLists) types.push_back(type);
    return types;
}

int KVListMgr::GetSubscriberType(const KVUUID& boardID) const {
    const auto found = mTypeOfSubscriber.find(boardID);
    return found == mTypeOfSubscriber.end() ? -1 : found->second;
}
