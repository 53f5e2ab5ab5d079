/*
 * Links a platform-side object to a shared document: saving runs the document's save command, and
 * destruction notifies the document. Without a document both do nothing.
 */
#include "Common/KVPlatformDocument.h"

#include "Common/KVCommand.h"
#include "Common/KVDocument.h"

KVPlatformDocument::KVPlatformDocument(std::shared_ptr<KVDocument> document) : mDocument(std::move(document)) {}

KVPlatformDocument::~KVPlatformDocument() {
    if (mDocument) {
        mDocument->PlatformDocumentDestroyed(this);
    }
}

void KVPlatformDocument::SaveWithCommand() {
    if (mDocument) {
        mDocument->CreateCommand(KVDocument::kSaveCommand).Execute();
    }
}
