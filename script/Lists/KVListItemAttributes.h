#pragma once
// KVListItemAttributes: the attribute values of one list item, by key.

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

#include "Common/Notify/KVKeyBase.h"
#include "Common/Notify/KVValueBase.h"

// The few values an item's type carries (five at most), each under its key, in the order they
// were added. Held in the item itself: no node is made per value, and a walk of five keys finds
// one sooner than hashing its name. Keys are equal only when they are the same key object.
class KVListItemAttributes {
public:
    using Entry = std::pair<const KVKeyBase*, std::shared_ptr<KVValueBase>>;
    using const_iterator = const Entry*;
    static constexpr std::size_t kCapacity = 5;

    const_iterator begin() const { return mEntries.data(); }
    const_iterator end() const { return mEntries.data() + mSize; }
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }

    // The key's entry; end() when it has none.
    const_iterator find(const KVKeyBase* key) const {
        const_iterator entry = begin();
        while (entry != end() && entry->first != key) ++entry;
        return entry;
    }
    // The key's value; throws std::out_of_range when it has none.
    const std::shared_ptr<KVValueBase>& at(const KVKeyBase* key) const;

    // Stores the value (not null) under the key; false, with nothing stored, when the key has a
    // value already. Adding a sixth key is a bug.
    bool Add(const KVKeyBase& key, std::shared_ptr<KVValueBase> value);

private:
    std::array<Entry, kCapacity> mEntries;
    std::size_t mSize = 0;
};
