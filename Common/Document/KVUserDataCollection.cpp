/*
 * Stores a document's named entries and moves them to and from a stream. Read and Write are built
 * on the virtual accessors, so they serve any derived collection that does not replace them.
 * Create asks the installed factory first and otherwise makes the plain vector-based collection
 * defined here.
 */
#include "Common/Document/KVUserDataCollection.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Core/KVSeams.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"

namespace {

// An entry holds at least its two string lengths.
constexpr int kMinimumEntrySize = 2 * 4;

// Entries kept in memory in insertion order.
class PlainUserDataCollection : public KVUserDataCollection {
public:
    std::size_t GetCount() const override { return mEntries.size(); }
    std::vector<std::string> GetNames() const override {
        std::vector<std::string> names;
        for (const auto& entry : mEntries) {
            names.push_back(entry.first);
        }
        return names;
    }
    bool Contains(const std::string& name) const override { return Find(name) != mEntries.end(); }
    // A missing entry and one with an empty value give the same answer; Contains tells them apart.
    std::string GetValue(const std::string& name) const override {
        auto it = Find(name);
        return it == mEntries.end() ? std::string() : it->second;
    }
    void SetValue(const std::string& name, const std::string& value) override {
        // Searches again instead of calling Find, whose const iterator would not allow the value
        // to be changed. An existing entry keeps its place in the order.
        auto it =
            std::find_if(mEntries.begin(), mEntries.end(), [&](const auto& e) { return e.first == name; });
        if (it == mEntries.end()) {
            mEntries.emplace_back(name, value);
        } else {
            it->second = value;
        }
    }
    bool Remove(const std::string& name) override {
        auto it = Find(name);
        if (it == mEntries.end()) {
            return false;
        }
        // Erasing from the vector keeps the remaining entries in their order, which GetNames and
        // Write rely on.
        mEntries.erase(it);
        return true;
    }
    void Clear() override { mEntries.clear(); }

private:
    using Entries = std::vector<std::pair<std::string, std::string>>;
    Entries::const_iterator Find(const std::string& name) const {
        return std::find_if(mEntries.begin(), mEntries.end(), [&](const auto& e) { return e.first == name; });
    }
    Entries mEntries;
};

// A seam the program's start-up fills (KVSeams).
constexpr char kUserDataCollectionFactorySeam[] = "Common.KVUserDataCollection.Factory";
using FactorySlot = KVSeamSlot<KVUserDataCollection::Factory, kUserDataCollectionFactorySeam>;

}  // namespace

void KVUserDataCollection::Read(KVIStream& stream) {
    std::int32_t count = 0;
    if (!stream.ReadCount(count)) throw KVException("Corrupted file", 0);
    // Checks the count against the smallest possible entry: 1000 entries need at least 8000 bytes.
    // This has to precede Clear, so that a rejected count leaves the old entries in place.
    stream.CheckCount(count, kMinimumEntrySize);
    Clear();
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        std::string value;
        stream >> name >> value;
        // A name that occurs twice in the record ends as one entry with the later value, so the
        // collection can hold fewer entries than the count read.
        SetValue(name, value);
    }
}

void KVUserDataCollection::Write(KVOStream& stream) {
    // The names are fetched once, so the count written and the entries that follow come from the
    // same list.
    const std::vector<std::string> names = GetNames();
    stream << static_cast<std::int32_t>(names.size());
    for (const std::string& name : names) stream << name << GetValue(name);
}

std::shared_ptr<KVUserDataCollection> KVUserDataCollection::Create() {
    if (auto& factory = FactorySlot::Get()) {
        // A factory that returns null falls through to the plain collection, so the result is
        // never null.
        if (auto collection = factory()) {
            return collection;
        }
    }
    return std::make_shared<PlainUserDataCollection>();
}

void KVUserDataCollection::SetFactory(Factory factory) {
    // Affects later Create calls only; collections already made keep their kind.
    FactorySlot::Get() = std::move(factory);
}
