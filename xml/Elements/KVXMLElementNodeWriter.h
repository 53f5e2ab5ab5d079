#pragma once
// KVXMLElementNodeWriter: writes a screenplay's element definitions as "ElementSettings".

class KVElementList;
class KVXML;

// One "ElementSettings" per element of the list, in list order, under the cursor's element.
class KVXMLElementNodeWriter {
public:
    KVXMLElementNodeWriter(const KVElementList& elements, KVXML& document)
        : mElements(elements), mDocument(document) {}
    void Write();

private:
    const KVElementList& mElements;
    KVXML& mDocument;
};
