#pragma once
// KVDocumentCommand: the base of the commands that act on a whole document.

#include "Common/UI/KVCommandImp.h"

class KVDocument;

// Holds the document it acts on (not owned; may be null when a window has none). It runs
// nothing itself, and its item is enabled exactly when there is a document and it is not
// secured. Made for one validation or one execution.
class KVDocumentCommand : public KVCommandImp {
public:
    explicit KVDocumentCommand(KVDocument* document) : mDocument(document) {}

    // Does nothing; answers false.
    bool Execute() override { return false; }
    // Enables the item when the document exists and is not secured; answers true.
    bool UpdateUI(KVCommandUIObject& item) override;

    KVDocument* GetDocument() const { return mDocument; }

private:
    KVDocument* mDocument;
};
