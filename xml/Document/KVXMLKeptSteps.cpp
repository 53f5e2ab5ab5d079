#include "xml/Document/KVXMLFeatureSteps.h"

#include "xml/Document/KVXMLDocumentSteps.h"

namespace KVXMLFeatureSteps {

void WriteDisplayBoards(KVXMLStepContext&) {}

void ReadDisplayBoards(KVXMLStepContext&) {}

void WriteTagData(KVXMLStepContext&) {}

void ReadTagData(KVXMLStepContext&) {}

}  // namespace KVXMLFeatureSteps
