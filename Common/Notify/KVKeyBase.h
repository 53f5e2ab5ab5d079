#pragma once
// KVKeyBase: the name of an item attribute.

#include "Common/Strings/KVString.h"

// Names one attribute of an item; the typed keys (KVAttributeKey<T>) derive from it. Keys compare
// by name, byte for byte.
class KVKeyBase {
public:
    explicit KVKeyBase(KVString name) : mName(std::move(name)) {}
    KVKeyBase(const KVKeyBase&) = default;
    KVKeyBase& operator=(const KVKeyBase&) = default;
    virtual ~KVKeyBase();

    const KVString& GetName() const { return mName; }

    bool operator==(const KVKeyBase& other) const { return mName.StdString() == other.mName.StdString(); }
    bool operator<(const KVKeyBase& other) const { return mName.StdString() < other.mName.StdString(); }

private:
    KVString mName;
};
