#pragma once
// KVXMLElementNodeReader: reads "ElementSettings" into an element list.

#include "xml/Readers/KVXMLCollectionReader.h"

class KVElementList;

// Read("ElementSettings") updates the definitions already in the list and appends new ones.
class KVXMLElementNodeReader : public KVXMLCollectionReader {
public:
    KVXMLElementNodeReader(KVElementList& elements, KVXML& document)
        : KVXMLCollectionReader(document), mElements(elements) {}

protected:
    void ReadItem() override;

private:
    KVElementList& mElements;
};
