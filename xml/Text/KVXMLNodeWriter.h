#pragma once
// KVXMLNodeWriter: base of the writers of the elements of a document.

#include <string>

#include "xml/Scopes/KVXMLNewNode.h"

class KVXML;

// Its element is created as the last child of the cursor's node when the writer is made, and the
// cursor enters it; Write fills it; deleting the writer returns the cursor to the parent.
class KVXMLNodeWriter {
public:
    KVXMLNodeWriter(KVXML& document, const std::string& elementName)
        : mDocument(document), mNode(document, elementName) {}
    KVXMLNodeWriter(const KVXMLNodeWriter&) = delete;
    KVXMLNodeWriter& operator=(const KVXMLNodeWriter&) = delete;
    virtual ~KVXMLNodeWriter() = default;

    virtual void Write() = 0;

protected:
    KVXML& GetDocument() const { return mDocument; }

private:
    KVXML& mDocument;
    KVXMLNewNode mNode;
};
