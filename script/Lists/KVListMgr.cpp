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
    const auto release = [](const KVList& list) {
        for (const auto& [id, item] : list.GetItemMap()) {
            KVAttributeValue<std::shared_ptr<KVFolioText>>* content =
                item ? item->FindValue(kContentAttributeKey) : nullptr;
            if (content && content->GetValue()) content->GetValue()->SetUndoMgr(nullptr);
        }
    };
    for (const auto& [type, list] : mLists) release(*list);
    for (const auto& [id, list] : mSubscriberLists) release(*list);
}

std::shared_ptr<KVListItem> KVListMgr::CreateItem(int type, int& result) const {
    return CreateItemWithID(KVUUID::Create(), type, result);
}

std::shared_ptr<KVListItem> KVListMgr::CreateItemWithID(const KVUUID& id, int type, int& result) const {
    if (!mLists.contains(type)) {
        result = kListCreateFailed;
        return nullptr;
    }
    result = kListCreated;
    return std::make_shared<KVListItem>(type, id);
}

int KVListMgr::AddItem(const KVUUID& subscriberID, std::shared_ptr<KVListItem> item) {
    const std::shared_ptr<KVSubscriberList> list = GetSubscriberList(subscriberID);
    if (!list || !item) return kListNotFound;
    list->AddItem(item);
    AddItemToList(std::move(item));
    return kListFound;
}

int KVListMgr::AddItemToList(std::shared_ptr<KVListItem> item) {
    const std::shared_ptr<KVItemList> list = item ? GetList(item->GetType()) : nullptr;
    if (!list) return kListNotFound;
    list->AddItem(std::move(item));
    return kListFound;
}

int KVListMgr::RemoveItem(const KVUUID& subscriberID, const KVUUID& itemID) {
    const std::shared_ptr<KVSubscriberList> list = GetSubscriberList(subscriberID);
    return list && list->RemoveItem(itemID) == KVList::kRemoved ? kListFound : kListNothingRemoved;
}

int KVListMgr::RemoveItemEverywhere(const KVUUID& itemID) {
    bool removed = false;
    for (auto& [type, list] : mLists) removed = list->RemoveItem(itemID) == KVList::kRemoved || removed;
    for (auto& [id, list] : mSubscriberLists)
        removed = list->RemoveItem(itemID) == KVList::kRemoved || removed;
    return removed ? kListFound : kListNothingRemoved;
}

namespace {

std::shared_ptr<KVListItem> FindIn(const std::shared_ptr<KVList>& list, const KVUUID& itemID, int& result) {
    std::shared_ptr<KVListItem> found = list ? list->Find(itemID) : nullptr;
    result = found ? kListFound : kListNotFound;
    return found;
}

}  // namespace

std::shared_ptr<KVListItem> KVListMgr::FindItemInList(int listType, const KVUUID& itemID, int& result) const {
    return FindIn(GetList(listType), itemID, result);
}

std::shared_ptr<KVListItem> KVListMgr::FindItemInSubscriberList(const KVUUID& subscriberID,
                                                                const KVUUID& itemID, int& result) const {
    return FindIn(GetSubscriberList(subscriberID), itemID, result);
}

std::shared_ptr<KVListItem> KVListMgr::FindItemInAnyList(const KVUUID& itemID, int& listType) const {
    for (const auto& [type, list] : mLists) {
        if (std::shared_ptr<KVListItem> found = list->Find(itemID)) {
            listType = type;
            return found;
        }
    }
    listType = -1;
    return nullptr;
}

KVUUID KVListMgr::GetSubscriberID(int listType) {
    const auto known = mSubscriberOfListType.find(listType);
    if (known != mSubscriberOfListType.end()) return known->second;
    const KVUUID id = KVUUID::Create();
    mListTypeOfSubscriber.emplace(id, listType);
    mSubscriberLists.emplace(id, std::make_shared<KVSubscriberList>());
    mSubscriberOfListType.emplace(listType, id);
    return id;
}

int KVListMgr::RemoveSubscriberList(const KVUUID& subscriberID) {
    for (auto entry = mSubscriberOfListType.begin(); entry != mSubscriberOfListType.end(); ++entry) {
        if (entry->second == subscriberID) {
            mSubscriberOfListType.erase(entry);
            break;
        }
    }
    mSubscriberLists.erase(subscriberID);
    return static_cast<int>(mListTypeOfSubscriber.erase(subscriberID));
}

std::shared_ptr<KVSubscriberList> KVListMgr::GetSubscriberList(const KVUUID& subscriberID) const {
    const auto found = mSubscriberLists.find(subscriberID);
    return found == mSubscriberLists.end() ? nullptr : found->second;
}

std::shared_ptr<KVItemList> KVListMgr::GetList(int listType) const {
    const auto found = mLists.find(listType);
    return found == mLists.end() ? nullptr : found->second;
}

std::vector<int> KVListMgr::GetListTypes() const {
    std::vector<int> types;
    for (const auto& [type, list] : mLists) types.push_back(type);
    return types;
}

KVUUID KVListMgr::GetSubscriberIDOfListType(int listType) const {
    const auto found = mSubscriberOfListType.find(listType);
    return found == mSubscriberOfListType.end() ? KVUUID::Nil() : found->second;
}

int KVListMgr::GetListTypeOfSubscriber(const KVUUID& subscriberID) const {
    const auto found = mListTypeOfSubscriber.find(subscriberID);
    return found == mListTypeOfSubscriber.end() ? -1 : found->second;
}
