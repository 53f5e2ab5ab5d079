#pragma once
// KVItemBox: the board items a drag carries, as the clipboard type "com.korvel.item.box" holds them.

#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"

class KVMemObject;

// Data: a big-endian int32 count, then that many length-prefixed strings (int32 byte count and
// the bytes), each the text form of an item's id. The data comes from another program: a count
// is trusted only as far as the bytes left can hold its entries (at least kMinEntryBytes each)
// and never beyond kMaxItems, and reading stops at the first string that cannot be read.
class KVItemBox {
public:
    // A string's length word and the 36 characters of an id's text form.
    static constexpr int kMinEntryBytes = 4 + 36;
    static constexpr int kMaxItems = 10000;

    // The entries' texts in order; none for a negative count or data too short for it.
    static std::vector<std::string> ReadEntries(const KVMemObject& data);
    // The entries parsed as ids; an entry that is no id's text form is empty.
    static std::vector<std::optional<KVUUID>> ReadItemIDs(const KVMemObject& data);

    KVItemBox() = delete;
};
