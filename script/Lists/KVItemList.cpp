/*
 * Turns away an empty item before the base list, which reads the item's id without testing the
 * pointer.
 */
#include "script/Lists/KVItemList.h"

#include <utility>

int KVItemList::AddItem(std::shared_ptr<KVListItem> item) {
    if (!item) return kEmptyItem;
    return KVList::AddItem(std::move(item));
}
