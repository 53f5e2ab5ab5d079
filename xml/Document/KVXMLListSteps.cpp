#include "xml/Document/KVXMLFeatureSteps.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "script/Document/KVSPDocument.h"
#include "xml/Document/KVXMLDocumentSteps.h"
#include "xml/Nodes/KVXMLListItemsNode.h"

namespace KVXMLFeatureSteps {

// Written at once, on this thread, where the write order has it.
void WriteListItems(KVXMLStepContext& context) {
    KVXMLListItemsNode(context.xml, *context.screenplay->GetScript()).Write();
}

// The items' values announce themselves as they are filled: nobody is to hear of it while the
// file is read.
void ReadListItems(KVXMLStepContext& context) {
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    KVXMLListItemsNode(context.xml, *context.screenplay->GetScript()).Read();
}

}  // namespace KVXMLFeatureSteps
