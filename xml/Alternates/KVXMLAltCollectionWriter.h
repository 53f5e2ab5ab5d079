#pragma once
// KVXMLAltCollectionWriter: writes a script's alternate texts as "AltCollection".

class KVAltManager;
class KVXML;

// "AltCollection" (always, empty without alternates) under the cursor's element.
class KVXMLAltCollectionWriter {
public:
    KVXMLAltCollectionWriter(KVXML& document, const KVAltManager& alternates)
        : mDocument(document), mAlternates(alternates) {}
    void Write();

private:
    KVXML& mDocument;
    const KVAltManager& mAlternates;
};
