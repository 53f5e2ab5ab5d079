#pragma once
// KVXMLTagDataHandler: what writes and reads a screenplay's "TagData" element, installed by the
// tagging layer above the document format.

#include <memory>

class KVSPDocument;
class KVXML;

// Both run with the cursor on the root and leave it there, and answer whether they handled the
// document's tag data. Without an installed handler, or for a document it does not handle (a
// script without a tag manager), the element is kept as it was read and written back unchanged.
// Main thread only.
class KVXMLTagDataHandler {
public:
    virtual ~KVXMLTagDataHandler() = default;
    virtual bool Write(KVXML& xml, KVSPDocument& document) = 0;
    // Runs after the document's text and user data were read, whether or not the element exists.
    virtual bool Read(KVXML& xml, KVSPDocument& document) = 0;

    // The installed handler; null when none.
    static KVXMLTagDataHandler* GetInstalled();
    // Installs the handler (null: none) and answers the previous one.
    static std::unique_ptr<KVXMLTagDataHandler> Install(std::unique_ptr<KVXMLTagDataHandler> handler);
};
