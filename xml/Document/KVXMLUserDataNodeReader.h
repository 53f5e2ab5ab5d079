#pragma once
// KVXMLUserDataNodeReader: keeps a document's "UserDocumentData" element verbatim.

#include <string>

#include "xml/Text/KVXMLNodeReader.h"

class KVUserDataCollection;

// Appends a copy of the cursor's element to the collection when the element has the reader's
// name; the element's children are part of the copy and are not read as text.
class KVXMLUserDataNodeReader : public KVXMLNodeReader {
public:
    // The collection (not owned) keeps the fragments only when it is a KVXMLUserDataCollection.
    KVXMLUserDataNodeReader(KVXMLText* owner, KVXML& document, KVUserDataCollection& collection,
                            std::string elementName)
        : KVXMLNodeReader(owner, document), mCollection(collection), mElementName(std::move(elementName)) {}

    void Read() override;

protected:
    void ReadContent() override;

private:
    KVUserDataCollection& mCollection;
    std::string mElementName;
};
