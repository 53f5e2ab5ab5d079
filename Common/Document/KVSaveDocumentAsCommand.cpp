/*
 * Starts the document's Save As flow if a platform document is attached, without looking at the
 * flow's outcome.
 */
#include "Common/Document/KVSaveDocumentAsCommand.h"

#include "Common/Document/KVDocument.h"

bool KVSaveDocumentAsCommand::Execute() {
    KVDocument* document = GetDocument();
    if (!document || !document->GetPlatformDocument()) return false;
    document->RunSaveAsFlow();
    return true;
}
