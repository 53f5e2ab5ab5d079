/*
 * Holds two independent stores: named string entries, searched in order, and XML fragments shared
 * by pointer. A fragment comes in through AppendItem, has its anchors moved by UpdateOffsets when
 * the text is edited, and leaves through WriteItem into another document or through Write into a
 * stream. Read and Write handle the fragments alone and must agree on the layout: the count, then
 * one block of text per item.
 */
#include "xml/KVXMLUserDataCollection.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/KVXMLUserDataOffsets.h"

namespace {

// An item's text holds at least its length word.
constexpr int kMinimumItemSize = 4;
// The memory blocks that carry an item's text.
constexpr int kBlockGrowth = 256;

// A text node of blanks only: the frame around a copied fragment, or the line breaks and
// indentation of an item read back from its text. Copied, such nodes would add blank lines to
// every paragraph each time the item went through a stream.
bool IsLayoutText(const KVXML& node) {
    if (node.GetNodeType() != KVXML::kTextNode) return false;
    const std::string text = node.GetValue();
    // An empty text finds nothing either, so it counts as layout too.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

std::vector<KVXMLUserDataCollection::Entry>::const_iterator KVXMLUserDataCollection::Find(
    const std::string& name) const {
    // Names stay unique because SetValue, the one place that adds entries, searches here first.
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
        // Find gives a const iterator, so its distance from the start is used to reach the
        // writable entry. The entry keeps its place in the order.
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

KVXMLUserDataCollection::Item KVXMLUserDataCollection::MakeItem(const KVXML& document) {
    return document.CopyCurrentNode();
}

void KVXMLUserDataCollection::WriteItem(KVXML& target, KVXML& item) {
    // Copies of a collection share this document, so the cursor moved below must be put back for
    // its next user.
    const KVXMLNodeHandle cursor = item.GetCurrentNode();
    item.SetCurrentNode(item.GetRootNode());
    if (item.MoveToFirstChild()) {
        do {
            if (!IsLayoutText(item)) target.AppendCopyOf(item);
        } while (item.MoveToNextSibling());
    }
    item.SetCurrentNode(cursor);
}

void KVXMLUserDataCollection::Read(KVIStream& stream) {
    std::int32_t count = 0;
    // Both count checks stand before the clear, so a bad count throws while the old items are
    // still in place.
    if (!stream.ReadCount(count)) throw KVException("Corrupted file", 0);
    stream.CheckCount(count, kMinimumItemSize);
    mItems.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        KVMemObject block(0, kBlockGrowth);
        stream >> block;
        std::shared_ptr<KVXML> item = KVXMLFactory::GetInstance().CreateXML();
        // The block has already been taken from the stream, so a text that does not parse is
        // skipped and the next item is still read from its own start.
        if (item->Load(block)) AppendItem(std::move(item));
    }
}

void KVXMLUserDataCollection::Write(KVOStream& stream) {
    stream << static_cast<std::int32_t>(mItems.size());
    for (const Item& item : mItems) {
        // The text is gathered in memory first, so that it enters the stream as one block, the
        // unit Read takes out.
        KVMemObject block(0, kBlockGrowth);
        KVOStream text(block);
        item->SaveAtPosition(text);
        stream << block;
    }
}
