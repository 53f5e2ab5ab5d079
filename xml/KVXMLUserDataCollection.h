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
// Each fragment (an item) is a document whose root element "root" holds the fragment; copies of a
// collection share the items' documents.
// Its record is the fragments': an int32 count, then each item's whole document as XML text (a
// string). Reading replaces the items by those whose text parses (the others are skipped); a count
// the record cannot hold throws KVException "Corrupted file" and leaves the items. The entries
// live in memory only.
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
    bool IsEmpty() const override { return mEntries.empty() && mItems.empty(); }
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // The fragments: each a document whose cursor stands on a root element holding one fragment.
    using Item = std::shared_ptr<KVXML>;
    const std::vector<Item>& GetItems() const { return mItems; }
    std::vector<Item>::const_iterator begin() const { return mItems.begin(); }
    std::vector<Item>::const_iterator end() const { return mItems.end(); }
    std::size_t size() const { return mItems.size(); }
    // Appends the item (shared); nothing for a null one.
    void AppendItem(Item item);
    // A new item holding a copy of the document's current node.
    static Item MakeItem(const KVXML& document);
    // Appends a copy of everything the item's root holds but blank text (the frame of the copy,
    // or the layout of a document read back from text) to the target's current node; the
    // target's cursor does not move, and the item's comes back to where it stood.
    static void WriteItem(KVXML& target, KVXML& item);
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
