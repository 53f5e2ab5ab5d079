/*
 * Ties a platform document to its document, telling the document when it is destroyed and routing
 * a save through the document's own command.
 */
#include "Common/Document/KVPlatformDocument.h"

#include "Common/Document/KVDocument.h"
#include "Common/UI/KVCommand.h"

KVPlatformDocument::KVPlatformDocument(std::shared_ptr<KVDocument> document)
    : mDocument(std::move(document)) {}

KVPlatformDocument::~KVPlatformDocument() {
    if (mDocument) {
        // The derived part is already destroyed here, so the document must not call pure virtual
        // methods through this pointer.
        mDocument->PlatformDocumentDestroyed(this);
    }
}

void KVPlatformDocument::SaveWithCommand() {
    if (mDocument) {
        mDocument->CreateCommand(KVDocument::kSaveCommand).Execute();
    }
}
