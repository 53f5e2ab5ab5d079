#pragma once
// KVXMLUserDataCollection: the user data a document carries in its XML data.
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "Common/Document/KVUserDataCollection.h"

class KVXML;

// Named entries in the order they were first set, and the XML fragments the file carried for the
// document or paragraph, kept verbatim in their order; the document format writes and reads them.
// Copies of a collection share the fragments' documents.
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
    void Clear() override {
        mEntries.clear();
        mItems.clear();
    }

    // The fragments: each a document whose cursor stands on a root element holding one fragment.
    using Item = std::shared_ptr<KVXML>;
    const std::vector<Item>& GetItems() const { return mItems; }
    void AppendItem(Item item);
    // Moves the "Offset" anchors of every fragment after an edit of the paragraph's text (see
    // KVXMLUserDataOffsets::Update; the length is the paragraph's after the edit).
    void UpdateOffsets(int delta, int position, int lengthAfterEdit) override;

    // Installs this class as the factory of KVUserDataCollection::Create.
    static void Install();

private:
    using Entry = std::pair<std::string, std::string>;
    std::vector<Entry>::const_iterator Find(const std::string& name) const;
    std::vector<Entry> mEntries;
    std::vector<Item> mItems;
};
