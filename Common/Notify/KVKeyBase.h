#pragma once
// KVKeyBase: the name of an item attribute.

#include <cstddef>
#include <functional>
#include <string>

#include "Common/Strings/KVString.h"

// Names one attribute of an item; the typed keys (KVAttributeKey<T>) derive from it. Keys compare
// by name, byte for byte.
class KVKeyBase {
public:
    explicit KVKeyBase(KVString name)
        : mName(std::move(name)), mNameHash(std::hash<std::string>()(mName.StdString())) {}
    KVKeyBase(const KVKeyBase&) = default;
    KVKeyBase& operator=(const KVKeyBase&) = default;
    virtual ~KVKeyBase();

    const KVString& GetName() const { return mName; }
    // The standard hash of the name's bytes, taken once: items look their values up by it.
    std::size_t GetNameHash() const { return mNameHash; }

    bool operator==(const KVKeyBase& other) const { return mName.StdString() == other.mName.StdString(); }
    bool operator<(const KVKeyBase& other) const { return mName.StdString() < other.mName.StdString(); }

private:
    KVString mName;
    std::size_t mNameHash;
};
