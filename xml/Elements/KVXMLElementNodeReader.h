#pragma once
// KVXMLElementNodeReader: reads "ElementSettings" into an element list.

#include <string>

#include "xml/Readers/KVXMLCollectionReader.h"

class KVElement;
class KVElementList;

// Read("ElementSettings") takes every "ElementSettings" child of the cursor's element, in document
// order, into the list: the element its "Type" names (by name, else by display name, so that files
// that name elements as the interface showed them still match) is updated in place; any other
// name is appended as a new element based on Action. Only the values the file holds change a
// definition; missing children, attributes and unreadable values leave the base definition's.
class KVXMLElementNodeReader : public KVXMLCollectionReader {
public:
    // Neither is owned.
    KVXMLElementNodeReader(KVElementList& elements, KVXML& document)
        : KVXMLCollectionReader(document), mElements(elements) {}

protected:
    void ReadItem() override;

private:
    // The definition an element of the name starts from when the list has none: Action's formats,
    // no shortcut, Action as its return key and paginate-as element, no style sheet of its own.
    KVElement MakeNewElement(const std::string& name) const;
    void ReadParagraphSpec(KVElement& element) const;
    void ReadBehavior(KVElement& element) const;

    KVElementList& mElements;
};
