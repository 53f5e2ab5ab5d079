#include "script/Lists/KVListItemAttributes.h"

#include <cassert>
#include <stdexcept>

const std::shared_ptr<KVValueBase>& KVListItemAttributes::at(const KVKeyBase* key) const {
    const const_iterator entry = find(key);
    if (entry == end()) throw std::out_of_range("KVListItemAttributes::at: no value under the key");
    return entry->second;
}

bool KVListItemAttributes::Add(const KVKeyBase& key, std::shared_ptr<KVValueBase> value) {
    assert(value);
    if (find(&key) != end()) return false;
    // No type carries more; a table that is full stores nothing even where assertions are off.
    assert(mSize < kCapacity);
    if (mSize == kCapacity) return false;
    mEntries[mSize++] = {&key, std::move(value)};
    return true;
}
