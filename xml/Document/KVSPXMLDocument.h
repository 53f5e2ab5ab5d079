#pragma once
// KVSPXMLDocument: the native file of a screenplay document.

#include "xml/Document/KVTextXMLDocument.h"

// A text document's file with the screenplay's own children (elements, alternates, ...); its
// attached document is a KVSPDocument, whose screenplay text is read and written.
class KVSPXMLDocument : public KVTextXMLDocument {
public:
    using KVTextXMLDocument::KVTextXMLDocument;

    std::string GetDocumentType() const override { return kScriptType; }
    // The text's content, then the pictures it shows.
    void ReadContent() override;
    // The continued marks an opening still owes are worked out first: their runs are written.
    void Write() override;
    // A screenplay codec on the screenplay text. Throws KVException when no screenplay is attached.
    std::unique_ptr<KVXMLText> CreateTextCodec() override;

protected:
    KVSPDocument* GetScreenplay() const override;
};
