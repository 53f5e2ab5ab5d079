#pragma once
// KVXMLNodeAccess: base of the scopes through which readers and writers enter elements.

#include <string>

class KVXML;

// A scope made on the stack: its subclass enters an element; its end moves the cursor to the
// parent of wherever it stands then, when the scope entered, also when it ends by an exception.
// The shorthands act on the document's cursor at the time of the call.
class KVXMLNodeAccess {
public:
    KVXMLNodeAccess(const KVXMLNodeAccess&) = delete;
    KVXMLNodeAccess& operator=(const KVXMLNodeAccess&) = delete;
    virtual ~KVXMLNodeAccess();

    // Whether the scope entered its element (always for a new node).
    bool Exists() const { return mEntered; }

    void AddText(const std::string& text);
    void SetAttribute(const std::string& name, const std::string& value);
    void SetIntAttribute(const std::string& name, int value);
    std::string GetText() const;
    // The text's leading decimal integer; -1 when it does not start with one.
    int GetTextAsInt() const;
    // Throws std::runtime_error when the document has no current node.
    std::string GetAttribute(const std::string& name) const;

protected:
    KVXMLNodeAccess(KVXML& document, bool entered) : mDocument(document), mEntered(entered) {}
    KVXML& GetDocument() const { return mDocument; }
    // Set once the element exists, so that a failed creation does not move the cursor up.
    void MarkEntered() { mEntered = true; }

private:
    KVXML& mDocument;
    bool mEntered;
};
