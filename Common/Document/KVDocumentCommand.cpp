/*
 * Decides whether a document command's item is enabled, testing for null before asking IsSecured.
 */
#include "Common/Document/KVDocumentCommand.h"

#include "Common/Document/KVDocument.h"
#include "Common/UI/KVCommandUIObject.h"

bool KVDocumentCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(mDocument && !mDocument->IsSecured());
    return true;
}
