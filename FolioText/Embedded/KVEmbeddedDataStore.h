#pragma once
// KVEmbeddedDataStore: the process-wide store of data objects shared by embedded references.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include <boost/functional/hash.hpp>

#include "Common/Core/KVUUID.h"
#include "FolioText/Embedded/KVLinkedDataBase.h"
#include "engine/memory/TEMemory.h"

// Holds each data object under its UUID with a use count, and for each owner (a text's UUID) one
// entry per retain it made. An entry goes when its use count falls to 0, so a data object lives
// while some owner still refers to it. Every operation holds the store's mutex: image loaders add
// data from worker threads.
class KVEmbeddedDataStore {
public:
    using DataPtr = std::shared_ptr<KVLinkedDataBase>;

    static KVEmbeddedDataStore& GetInstance();

    // Inserts the data under the id and answers it; an id already present keeps its data, the
    // given pointer is dropped and the answer is null.
    DataPtr AddData(const KVUUID& id, DataPtr data);
    // Null when the id is not present.
    DataPtr Find(const KVUUID& id) const;

    // An unknown id is not retained.
    void Retain(const KVUUID& owner, const KVUUID& id);
    // Releases one retain the owner made; nothing happens for one it never made.
    void Release(const KVUUID& owner, const KVUUID& id);
    // Releases every retain the owner made.
    void ReleaseAll(const KVUUID& owner);

    // The same for the data of a data-carrying reference's engine record.
    void RetainRecord(const KVUUID& owner, TextEngine::MemoryRef record);
    void ReleaseRecord(const KVUUID& owner, TextEngine::MemoryRef record);

    // The use count of the id (0 when absent) and the retains the owner holds of it.
    std::int64_t GetUseCount(const KVUUID& id) const;
    std::int64_t GetRetainCount(const KVUUID& owner, const KVUUID& id) const;

private:
    struct Entry {
        DataPtr data;
        std::int64_t useCount = 0;
    };
    using Hash = boost::hash<boost::uuids::uuid>;

    KVEmbeddedDataStore() = default;
    // Drops one use of the id; the entry goes at 0. The mutex is held.
    void DropUse(const KVUUID& id);

    mutable std::mutex mMutex;
    std::unordered_map<KVUUID, Entry, Hash> mEntries;
    std::unordered_map<KVUUID, std::unordered_multiset<KVUUID, Hash>, Hash> mOwners;
};
