#pragma once
// KVXMLWrittenImages: the pictures whose "Picture" a document write has written so far.

#include <mutex>
#include <unordered_set>
#include <vector>

#include <boost/functional/hash.hpp>

#include "Common/Core/KVUUID.h"

// One process-wide set of image ids: a document write clears it when it starts, every "Picture"
// written adds its id, and the "Images" element takes the ids (leaving the set empty) to store
// each picture's bytes once. Ids come back in the order they were first added, so the file does
// not depend on hashing. The content and "Images" of one write may be written on different
// threads (a rich text builds "Images" on a worker while the main thread waits), so the set
// keeps a lock of its own.
class KVXMLWrittenImages {
public:
    static KVXMLWrittenImages& GetInstance();

    KVXMLWrittenImages(const KVXMLWrittenImages&) = delete;
    KVXMLWrittenImages& operator=(const KVXMLWrittenImages&) = delete;

    void Clear();
    // Nothing when the id is there already.
    void Insert(const KVUUID& id);
    bool Contains(const KVUUID& id) const;
    // The ids in the order first added; the set is empty afterwards.
    std::vector<KVUUID> Take();

private:
    KVXMLWrittenImages() = default;

    mutable std::mutex mMutex;
    std::unordered_set<KVUUID, boost::hash<boost::uuids::uuid>> mIds;
    std::vector<KVUUID> mOrder;
};
