#pragma once
// KVXMLCollectionReader: the shared loop that reads a list of same-named sibling elements.

#include <string>

class KVXML;

// Subclasses read one item element in ReadItem and add the model object they fill.
class KVXMLCollectionReader {
public:
    explicit KVXMLCollectionReader(KVXML& document) : mDocument(document) {}
    KVXMLCollectionReader(const KVXMLCollectionReader&) = delete;
    KVXMLCollectionReader& operator=(const KVXMLCollectionReader&) = delete;
    virtual ~KVXMLCollectionReader() = default;

    // With the cursor on the parent: calls ReadItem on each child named `itemName`, in document
    // order, passing over other siblings; the cursor ends on the parent in every case.
    void Read(const std::string& itemName);

protected:
    // Reads the item under the cursor and leaves the cursor on it.
    virtual void ReadItem() = 0;
    KVXML& GetDocument() const { return mDocument; }

private:
    KVXML& mDocument;
};
