#include "xml/Document/KVXMLFeatureSteps.h"

#include "xml/Document/KVXMLDocumentSteps.h"

namespace KVXMLFeatureSteps {

void WriteListItems(KVXMLStepContext&) {}

void ReadListItems(KVXMLStepContext&) {}

}  // namespace KVXMLFeatureSteps
