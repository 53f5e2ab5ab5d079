/*
 * Keeps a hash set and a list of the same ids under one mutex: the set tells whether an id is new,
 * the list holds first-added order, so every change must keep both in step.
 */
#include "xml/Images/KVXMLWrittenImages.h"

#include <utility>

KVXMLWrittenImages& KVXMLWrittenImages::GetInstance() {
    static KVXMLWrittenImages set;
    return set;
}

void KVXMLWrittenImages::Clear() {
    const std::lock_guard lock(mMutex);
    mIds.clear();
    mOrder.clear();
}

void KVXMLWrittenImages::Insert(const KVUUID& id) {
    const std::lock_guard lock(mMutex);
    if (mIds.insert(id).second) mOrder.push_back(id);
}

bool KVXMLWrittenImages::Contains(const KVUUID& id) const {
    const std::lock_guard lock(mMutex);
    return mIds.contains(id);
}

std::vector<KVUUID> KVXMLWrittenImages::Take() {
    const std::lock_guard lock(mMutex);
    mIds.clear();
    return std::exchange(mOrder, {});
}
