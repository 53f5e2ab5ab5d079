/*
 * Keeps the shared data in one map and each owner's retains in another, both guarded by one mutex.
 * Data enters with a use count of 0; Retain raises the count and records the owner, and Release
 * and ReleaseAll undo both, erasing the data when the count reaches 0. AddData has to come before
 * Retain, which ignores an unknown id.
 */
#include "FolioText/Embedded/KVEmbeddedDataStore.h"

#include "FolioText/Embedded/KVEmbeddedData.h"

KVEmbeddedDataStore& KVEmbeddedDataStore::GetInstance() {
    // Made once, thread-safely, and destroyed at exit.
    static KVEmbeddedDataStore store;
    return store;
}

KVEmbeddedDataStore::DataPtr KVEmbeddedDataStore::AddData(const KVUUID& id, DataPtr data) {
    const std::lock_guard lock(mMutex);
    // Only DropUse erases entries, so data at its initial count of 0 stays until a retain has been
    // made and released.
    const auto [entry, inserted] = mEntries.try_emplace(id, Entry{data, 0});
    return inserted ? entry->second.data : nullptr;
}

KVEmbeddedDataStore::DataPtr KVEmbeddedDataStore::Find(const KVUUID& id) const {
    const std::lock_guard lock(mMutex);
    const auto entry = mEntries.find(id);
    return entry == mEntries.end() ? nullptr : entry->second.data;
}

void KVEmbeddedDataStore::Retain(const KVUUID& owner, const KVUUID& id) {
    const std::lock_guard lock(mMutex);
    const auto entry = mEntries.find(id);
    if (entry == mEntries.end()) return;
    // The set is a multiset: two retains by one owner store the id twice, match a use count of 2
    // and need two releases.
    mOwners[owner].insert(id);
    ++entry->second.useCount;
}

void KVEmbeddedDataStore::Release(const KVUUID& owner, const KVUUID& id) {
    const std::lock_guard lock(mMutex);
    const auto set = mOwners.find(owner);
    if (set == mOwners.end()) return;
    const auto element = set->second.find(id);
    if (element == set->second.end()) return;
    // Erasing by iterator removes a single retain; erasing by value would remove every equal one
    // while the use count fell by just one.
    set->second.erase(element);
    if (set->second.empty()) mOwners.erase(set);
    DropUse(id);
}

void KVEmbeddedDataStore::ReleaseAll(const KVUUID& owner) {
    const std::lock_guard lock(mMutex);
    const auto set = mOwners.find(owner);
    if (set == mOwners.end()) return;
    // The multiset yields an id once per retain, so three retains drop three uses. The set is
    // erased after the loop because id refers into it.
    for (const KVUUID& id : set->second) DropUse(id);
    mOwners.erase(set);
}

// Takes no lock itself: std::mutex is not recursive, and the callers already hold it.
void KVEmbeddedDataStore::DropUse(const KVUUID& id) {
    const auto entry = mEntries.find(id);
    if (entry == mEntries.end()) return;
    // Erasing gives up the store's share only; a caller still holding a DataPtr from Find keeps
    // the object alive.
    if (--entry->second.useCount <= 0) mEntries.erase(entry);
}

void KVEmbeddedDataStore::RetainRecord(const KVUUID& owner, TextEngine::MemoryRef record) {
    // The record is decoded just for its data id, before Retain takes the lock.
    Retain(owner, KVEmbeddedData(record).GetDataID());
}

void KVEmbeddedDataStore::ReleaseRecord(const KVUUID& owner, TextEngine::MemoryRef record) {
    Release(owner, KVEmbeddedData(record).GetDataID());
}

std::int64_t KVEmbeddedDataStore::GetUseCount(const KVUUID& id) const {
    const std::lock_guard lock(mMutex);
    const auto entry = mEntries.find(id);
    return entry == mEntries.end() ? 0 : entry->second.useCount;
}

std::int64_t KVEmbeddedDataStore::GetRetainCount(const KVUUID& owner, const KVUUID& id) const {
    const std::lock_guard lock(mMutex);
    const auto set = mOwners.find(owner);
    return set == mOwners.end() ? 0 : static_cast<std::int64_t>(set->second.count(id));
}
