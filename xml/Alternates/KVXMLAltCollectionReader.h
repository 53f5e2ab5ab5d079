#pragma once
// KVXMLAltCollectionReader: reads "AltCollection" into a script's alternates.

class KVAltManager;
class KVXML;

// Reads the cursor element's child "AltCollection"; a missing one leaves the manager as it was.
class KVXMLAltCollectionReader {
public:
    KVXMLAltCollectionReader(KVXML& document, KVAltManager& alternates)
        : mDocument(document), mAlternates(alternates) {}
    void Read();

private:
    KVXML& mDocument;
    KVAltManager& mAlternates;
};
