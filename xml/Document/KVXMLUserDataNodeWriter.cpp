#include "xml/Document/KVXMLUserDataNodeWriter.h"

#include <vector>

#include "xml/Cursor/KVXML.h"
#include "xml/KVXMLUserDataCollection.h"

void KVXMLUserDataNodeWriter::Write(KVXML& document, const KVUserDataCollection& collection) const {
    const auto* fragments = dynamic_cast<const KVXMLUserDataCollection*>(&collection);
    if (!fragments) return;
    // A copy of the list: the fragments stay shared, the list may change under the write.
    const std::vector<KVXMLUserDataCollection::Item> items = fragments->GetItems();
    for (const KVXMLUserDataCollection::Item& item : items)
        KVXMLUserDataCollection::WriteItem(document, *item);
}
