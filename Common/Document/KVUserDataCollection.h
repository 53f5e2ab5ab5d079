#pragma once
// KVUserDataCollection: the named user-data entries a document carries with its data.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVStreamObject.h"

// Abstract so that the core document does not depend on the XML subsystem: the XML library
// implements it (KVXMLUserDataCollection) and installs its creator with SetFactory. Without an
// installed factory, Create makes a plain in-memory collection. Its record (Read, Write) is the
// form of its kind: here an int32 entry count, then each entry's name and value as strings, in
// the collection's order; reading replaces the entries, and a count the record cannot hold throws
// KVException "Corrupted file" and leaves them as they were.
class KVUserDataCollection : public KVStreamObject {
public:
    using Factory = std::function<std::shared_ptr<KVUserDataCollection>()>;

    ~KVUserDataCollection() override = default;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    // Whether the collection holds nothing worth carrying (no entries here).
    virtual bool IsEmpty() const { return GetCount() == 0; }

    virtual std::size_t GetCount() const = 0;
    // The names in the order they were first set.
    virtual std::vector<std::string> GetNames() const = 0;
    virtual bool Contains(const std::string& name) const = 0;
    // The value of the entry, or the empty string when there is none.
    virtual std::string GetValue(const std::string& name) const = 0;
    // Sets or adds the entry.
    virtual void SetValue(const std::string& name, const std::string& value) = 0;
    // Answers whether an entry was removed.
    virtual bool Remove(const std::string& name) = 0;
    virtual void Clear() = 0;
    // After `delta` units were inserted (negative: deleted) at `position` of the paragraph that
    // carries the collection, whose length after the edit is `lengthAfterEdit`: moves the text
    // anchors its entries hold. Nothing for a collection whose entries hold none.
    virtual void UpdateOffsets(int /*delta*/, int /*position*/, int /*lengthAfterEdit*/) {}

    // A new empty collection from the installed factory (or the plain one).
    static std::shared_ptr<KVUserDataCollection> Create();
    // Installs the factory; an empty function restores the plain collection.
    static void SetFactory(Factory factory);
};
