#include "xml/Document/KVXMLFeatureSteps.h"

#include "xml/Document/KVXMLDocumentSteps.h"

namespace KVXMLFeatureSteps {

void WriteImages(KVXMLStepContext&) {}

void ReadImages(KVXMLStepContext&) {}

}  // namespace KVXMLFeatureSteps
