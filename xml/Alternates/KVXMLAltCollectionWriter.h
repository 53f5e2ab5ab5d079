#pragma once
// KVXMLAltCollectionWriter: writes a script's alternate texts as "AltCollection".

class KVAltManager;
class KVXML;

// "AltCollection" under the cursor's element, always (empty without alternates): one "Alt" per
// alternate in increasing id order, its "Id" and its text as rich-text "Paragraph" elements.
// The cursor ends where it was.
class KVXMLAltCollectionWriter {
public:
    // Neither is owned.
    KVXMLAltCollectionWriter(KVXML& document, const KVAltManager& alternates)
        : mDocument(document), mAlternates(alternates) {}
    KVXMLAltCollectionWriter(const KVXMLAltCollectionWriter&) = delete;
    KVXMLAltCollectionWriter& operator=(const KVXMLAltCollectionWriter&) = delete;

    void Write();

private:
    KVXML& mDocument;
    const KVAltManager& mAlternates;
};
