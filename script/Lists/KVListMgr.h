#pragma once
// KVListMgr: the list items of one script, filed in typed lists and in the boards' lists.

#include <map>
#include <memory>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "script/Lists/KVItemList.h"
#include "script/Lists/KVSubscriberList.h"

class KVListItem;

// Result codes of the list operations, passed through by the script.
enum KVListResult : int {
    kListCreateFailed = 3,
    kListNotFound = 4,
    kListNothingRemoved = 7,
    kListCreated = 8,
    kListFound = 9,
    kListHandlerConsents = 10,
};

// Four typed lists (types 0 to 3, one per item type) and one subscriber list per board, known by
// the board's subscriber id; each list type has at most one subscriber list, made on first use.
// An item added to a subscriber list is filed in the typed list of its type too. Owned by its
// script; main thread only.
class KVListMgr {
public:
    using SubscriberLists = std::map<KVUUID, std::shared_ptr<KVSubscriberList>>;
    static constexpr int kListTypeCount = 4;

    KVListMgr();
    // The body texts of the items stop recording in the script's undo manager, which may go
    // before items held elsewhere (a clipboard, a board).
    ~KVListMgr();
    KVListMgr(const KVListMgr&) = delete;
    KVListMgr& operator=(const KVListMgr&) = delete;

    // A new item of the type (0 to 3) with a new random id, or with the id; result 8, or 3 (and
    // null) for any other type. The item is not filed anywhere yet.
    std::shared_ptr<KVListItem> CreateItem(int type, int& result) const;
    std::shared_ptr<KVListItem> CreateItemWithID(const KVUUID& id, int type, int& result) const;

    // Files the item in the subscriber list and in the typed list of its type: 9, or 4 when there
    // is no subscriber list with the id or the item is null.
    int AddItem(const KVUUID& subscriberID, std::shared_ptr<KVListItem> item);
    // Files the item in the typed list of its type: 9, or 4 when the type has no list.
    int AddItemToList(std::shared_ptr<KVListItem> item);
    // Takes the item off the subscriber list: 9 removed, 7 nothing removed.
    int RemoveItem(const KVUUID& subscriberID, const KVUUID& itemID);
    // Takes the item off every list: 9 when any list held it, else 7.
    int RemoveItemEverywhere(const KVUUID& itemID);

    // The item in the typed list (result 9) or null (result 4).
    std::shared_ptr<KVListItem> FindItemInList(int listType, const KVUUID& itemID, int& result) const;
    // The item in the subscriber list (result 9) or null (result 4).
    std::shared_ptr<KVListItem> FindItemInSubscriberList(const KVUUID& subscriberID, const KVUUID& itemID,
                                                         int& result) const;
    // The item from the first typed list (0 to 3) that holds it, with that type; null and -1 when none.
    std::shared_ptr<KVListItem> FindItemInAnyList(const KVUUID& itemID, int& listType) const;

    // The id of the subscriber list of the list type, made (empty, with a new random id) on first use.
    KVUUID GetSubscriberID(int listType);
    // Drops the subscriber list with the id and its list-type registration; answers the number of
    // registrations removed (0 or 1).
    int RemoveSubscriberList(const KVUUID& subscriberID);

    std::shared_ptr<KVSubscriberList> GetSubscriberList(const KVUUID& subscriberID) const;
    std::shared_ptr<KVItemList> GetList(int listType) const;
    // The types of the typed lists, ascending.
    std::vector<int> GetListTypes() const;
    // The subscriber id of the list type; the nil id when none.
    KVUUID GetSubscriberIDOfListType(int listType) const;
    // The list type of the subscriber id; -1 when none.
    int GetListTypeOfSubscriber(const KVUUID& subscriberID) const;
    const SubscriberLists& GetSubscriberLists() const { return mSubscriberLists; }

private:
    void ReleaseItemTexts();

    std::map<int, std::shared_ptr<KVItemList>> mLists;
    SubscriberLists mSubscriberLists;
    std::map<KVUUID, int> mListTypeOfSubscriber;
    std::map<int, KVUUID> mSubscriberOfListType;
};
