#pragma once
// KVXMLHeaderAndFooterNode: the "HeaderAndFooter" element, a paged text's header and footer.

#include "FolioText/Paged/KVHeaderMgr.h"
#include "xml/Text/KVXMLKeptText.h"

class KVXML;

// The bytes a save wrote for a header's and a footer's paragraphs, kept for the next save.
struct KVXMLKeptHeaderAndFooter {
    KVXMLKeptText header;
    KVXMLKeptText footer;
};

// The four visibility switches, the starting page (written counted from 1) and the header and
// footer texts as the children "Header" and "Footer", whose header fields are "DynamicLabel"
// runs. Made on the stack for one read or one write, with the cursor on the parent element (the
// root, or "TitlePage"), which is current again afterwards.
class KVXMLHeaderAndFooterNode {
public:
    static constexpr const char* kElementName = "HeaderAndFooter";

    // Neither is owned.
    KVXMLHeaderAndFooterNode(KVXML& document, KVHeaderMgr& manager)
        : mDocument(document), mManager(manager) {}
    KVXMLHeaderAndFooterNode(const KVXMLHeaderAndFooterNode&) = delete;
    KVXMLHeaderAndFooterNode& operator=(const KVXMLHeaderAndFooterNode&) = delete;

    // Empties both texts first, so that a document without the element has no header or footer
    // text; switches and starting page change only where the element gives them usably.
    void Read();
    // With `kept`, each text's paragraphs come from the bytes its last write kept while the text
    // reads as it did then (KVXMLKeptText); the bytes are those of a fresh write.
    void Write(KVXMLKeptHeaderAndFooter* kept = nullptr);

private:
    void ReadSwitches();
    void ReadStartingPage();
    // Reads the child into a copy of the emptied text and gives the manager the copy only when it
    // is read whole.
    void ReadText(KVHeaderMgr::Part part, const char* childName);
    void WriteText(KVHeaderMgr::Part part, const char* childName, KVXMLKeptText* kept);

    KVXML& mDocument;
    KVHeaderMgr& mManager;
};
