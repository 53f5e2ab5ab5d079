/*
 * Adds the presence hook to the base list's insertion.
 */
#include "script/Lists/KVSubscriberList.h"

#include <utility>

#include "script/Lists/KVListItem.h"

int KVSubscriberList::AddItem(std::shared_ptr<KVListItem> item) {
    if (!item) return kEmptyItem;
    // Copied before the move below, which may leave item empty.
    const KVUUID id = item->GetID();
    const int status = KVList::AddItem(std::move(item));
    if (status == kAlreadyPresent) {
        ItemAlreadyPresent(id);
        return kAlreadyPresent;
    }
    return status;
}
