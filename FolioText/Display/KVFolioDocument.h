#pragma once
// KVFolioDocument: a document whose content is a text object.

#include "Common/Document/KVDocument.h"

class KVFolioText;
class KVMultiPageText;

// What the text objects ask of the documents that show their texts: the document's text and,
// for a screenplay document, the text of its title page. The document kinds make and own both.
// Its end is announced: "document closed", with the address of this KVFolioDocument part as
// sender (receivers only compare it; the document is gone by then).
class KVFolioDocument : public KVDocument {
public:
    static constexpr const char* kDocumentClosed = "document closed";

    using KVDocument::KVDocument;
    ~KVFolioDocument() override;

    // The document's text; null while it has none.
    virtual KVFolioText* GetFolioText() const = 0;
    // The title page of a screenplay document; null for every other kind.
    virtual KVMultiPageText* GetTitlePageText() const { return nullptr; }
};
