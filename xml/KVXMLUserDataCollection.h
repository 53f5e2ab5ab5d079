#pragma once
// KVXMLUserDataCollection: the user data a document carries in its XML data.
#include <string>
#include <utility>
#include <vector>
#include "Common/Document/KVUserDataCollection.h"

// Named entries in the order they were first set; the document format writes and reads them.
// The core document reaches it only through KVUserDataCollection: Install makes it the kind of
// collection every new document gets.
class KVXMLUserDataCollection : public KVUserDataCollection {
public:
    std::size_t GetCount() const override { return mEntries.size(); }
    std::vector<std::string> GetNames() const override;
    bool Contains(const std::string& name) const override;
    std::string GetValue(const std::string& name) const override;
    void SetValue(const std::string& name, const std::string& value) override;
    bool Remove(const std::string& name) override;
    void Clear() override { mEntries.clear(); }

    // Installs this class as the factory of KVUserDataCollection::Create.
    static void Install();

private:
    using Entry = std::pair<std::string, std::string>;
    std::vector<Entry>::const_iterator Find(const std::string& name) const;
    std::vector<Entry> mEntries;
};
