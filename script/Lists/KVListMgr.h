#pragma once
// KVListMgr: the list items of one script, filed in typed lists and in the boards' lists.

#include <map>
#include <memory>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVItemList.h"
#include "script/Lists/KVSubscriberList.h"

class KVFolioText;
class KVListItem;

// Result codes of the list operations, shared with the lists (KVList::Status) and passed through
// by the script.
enum KVListResult : int {
    kListAlreadyPresent = 1,
    kListLookupMissed = 2,
    kListCreateFailed = 3,
    kListNotFound = 4,
    kListEmptyItem = 5,
    kListNothingRemoved = 7,
    kListCreated = 8,
    kListFound = 9,
    kListAdded = 10,
    kListRemoved = 12,
};

// The board types the list manager records per board list. They are not the script's own
// numbering of its board objects (KVScript::BoardRegistryType).
enum KVSubscriberType : int {
    kNoBoardType = -1,
    kBeatBoard = 0,
    // Only ever named by a document; no board of this type is made.
    kNavigatorBoard = 1,
    kStoryMapBoard = 2,
};

// Four typed lists (types 0 to 3, one per item type) and one subscriber list per board, known by
// the board's id, each with the board type it was made for; each board type has at most one
// board list, made on first use. An item added to a board is filed in the typed list of its type
// too. Owned by its script; main thread only.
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
    // null) for any other type. The item is not filed anywhere yet. A body (may be null: a new
    // empty one) is the item's "Content" value when its type has one.
    std::shared_ptr<KVListItem> CreateItem(
        int type, int& result,
        std::shared_ptr<KVAttributeValue<std::shared_ptr<KVFolioText>>> body = nullptr) const;
    std::shared_ptr<KVListItem> CreateItemWithID(
        const KVUUID& id, int type, int& result,
        std::shared_ptr<KVAttributeValue<std::shared_ptr<KVFolioText>>> body = nullptr) const;

    // Files the item on the board, and in the typed list of its type when that does not hold it
    // yet: 10 added, 1 the board shows it already, 5 no item, 4 when there is no board list with
    // the id or the item's type has no typed list (nothing is filed then).
    int AddItem(const KVUUID& boardID, std::shared_ptr<KVListItem> item);
    // Files the item in the typed list of its type: 10, 1 already there, 5 no item, 4 when the
    // type has no list.
    int AddItemToList(std::shared_ptr<KVListItem> item);
    // Takes the item off the board (its display item there is dropped): 12 removed, 2 the board
    // does not show it, 7 no such board. It leaves its typed list too when no other board is
    // subscribed.
    int RemoveItem(const KVUUID& boardID, const KVUUID& itemID);
    // Takes the item off every board, in board-id order, and off its typed list: the typed list's
    // answer (12 or 7) when a board showed it, else the last board's answer (2), or 7 without
    // boards. An item on no board stays in its typed list.
    int RemoveItemEverywhere(const KVUUID& itemID);
    // Takes the item off its typed list and every board whether or not a board shows it: 12 when
    // any list held it, else 7.
    int ForgetItem(const KVUUID& itemID);

    // The item in the typed list (result 9) or null (result 4).
    std::shared_ptr<KVListItem> FindItemInTypeList(const KVUUID& itemID, int listType, int& result) const;
    // The item on the board (result 9) or null (result 4).
    std::shared_ptr<KVListItem> FindItemInBoard(const KVUUID& boardID, const KVUUID& itemID,
                                                int& result) const;
    // The item from the first typed list (0 to 3) that holds it, with that type; null and -1 when none.
    std::shared_ptr<KVListItem> FindItem(const KVUUID& itemID, int& listType) const;

    // The id of the board list of the board type, made (empty, with a new random id) on first use.
    KVUUID GetBoardIDForType(int boardType);
    // The id of the board list of the board type; the nil id when none (nothing is made).
    KVUUID GetBoardIDOfType(int boardType) const;
    // The id of the first board list of the type in board-id order; the nil id when none.
    KVUUID GetFirstSubscriberOfType(int boardType) const;
    // Drops the board list with the id and its type registration; answers the number of
    // registrations removed (0 or 1).
    int RemoveSubscriberList(const KVUUID& boardID);

    std::shared_ptr<KVSubscriberList> GetSubscriberList(const KVUUID& boardID) const;
    std::shared_ptr<KVItemList> GetItemList(int listType) const;
    // The types of the typed lists, ascending.
    std::vector<int> GetListTypes() const;
    // The board type recorded for the id; -1 when none.
    int GetSubscriberType(const KVUUID& boardID) const;
    // The board lists by id, in ascending id order.
    const SubscriberLists& GetSubscribers() const { return mSubscriberLists; }

private:
    void ReleaseItemTexts();
    // Takes the item off the board list, dropping its display item there: 12, 7, or 2 when the
    // list does not hold it; the item's type when it was found.
    int RemoveFromBoard(const KVUUID& boardID, KVSubscriberList& list, const KVUUID& itemID, int& type);

    std::map<int, std::shared_ptr<KVItemList>> mLists;
    SubscriberLists mSubscriberLists;
    std::map<KVUUID, int> mTypeOfSubscriber;
    std::map<int, KVUUID> mSubscriberOfType;
};
