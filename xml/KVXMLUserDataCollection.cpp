#include "xml/KVXMLUserDataCollection.h"

#include <algorithm>
#include <memory>

#include "xml/KVXMLUserDataOffsets.h"

std::vector<KVXMLUserDataCollection::Entry>::const_iterator KVXMLUserDataCollection::Find(
    const std::string& name) const {
    return std::find_if(mEntries.begin(), mEntries.end(), [&](const Entry& e) { return e.first == name; });
}

std::vector<std::string> KVXMLUserDataCollection::GetNames() const {
    std::vector<std::string> names;
    names.reserve(mEntries.size());
    for (const Entry& entry : mEntries) {
        names.push_back(entry.first);
    }
    return names;
}

bool KVXMLUserDataCollection::Contains(const std::string& name) const {
    return Find(name) != mEntries.end();
}

std::string KVXMLUserDataCollection::GetValue(const std::string& name) const {
    auto it = Find(name);
    return it == mEntries.end() ? std::string() : it->second;
}

void KVXMLUserDataCollection::SetValue(const std::string& name, const std::string& value) {
    auto it = Find(name);
    if (it == mEntries.end()) {
        mEntries.emplace_back(name, value);
    } else {
        mEntries[static_cast<std::size_t>(it - mEntries.cbegin())].second = value;
    }
}

bool KVXMLUserDataCollection::Remove(const std::string& name) {
    auto it = Find(name);
    if (it == mEntries.end()) {
        return false;
    }
    mEntries.erase(it);
    return true;
}

void KVXMLUserDataCollection::Install() {
    KVUserDataCollection::SetFactory([] { return std::make_shared<KVXMLUserDataCollection>(); });
}

void KVXMLUserDataCollection::AppendItem(Item item) {
    if (item) mItems.push_back(std::move(item));
}

void KVXMLUserDataCollection::UpdateOffsets(int delta, int position, int lengthAfterEdit) {
    for (const Item& item : mItems) {
        KVXMLUserDataOffsets::Update(*item, delta, position, lengthAfterEdit);
    }
}
