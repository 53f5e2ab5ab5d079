#pragma once
// Identifier of one localized message: the name of a string list and a position in that list.

#include <cstdint>
#include <string>

// A localized message is addressed by its list name and its index in that list. All identifiers
// are static objects of the definition tables (Common/Strings/KVStringIDs.h); the text comes from the
// string files through KVStringResourceMgr.
class KVStringID {
public:
    // Used only by the definition tables: `index` counts from 0 in the list named `listName`.
    KVStringID(int index, const std::string& listName);

    const std::string& GetListName() const { return mListName; }
    std::int32_t GetIndex() const { return mIndex; }

    // The text of this identifier, escapes resolved; empty when the list or index is unknown.
    std::string GetString() const;

    bool operator==(const KVStringID& other) const = default;

private:
    std::string mListName;
    std::int32_t mIndex;
};
