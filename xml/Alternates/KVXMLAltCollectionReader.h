#pragma once
// KVXMLAltCollectionReader: reads "AltCollection" into a script's alternates.

class KVAltManager;
class KVXML;

// Reads the cursor element's child "AltCollection": the text of each "Alt" (rich-text
// paragraphs) is stored under its "Id", replacing a text stored there, and the manager's last id
// is raised to the highest id read. A missing "AltCollection" leaves the manager as it was; an
// "Alt" without a usable id is passed over. The cursor ends where it was.
class KVXMLAltCollectionReader {
public:
    // Neither is owned.
    KVXMLAltCollectionReader(KVXML& document, KVAltManager& alternates)
        : mDocument(document), mAlternates(alternates) {}
    KVXMLAltCollectionReader(const KVXMLAltCollectionReader&) = delete;
    KVXMLAltCollectionReader& operator=(const KVXMLAltCollectionReader&) = delete;

    void Read();

private:
    KVXML& mDocument;
    KVAltManager& mAlternates;
};
