#include "xml/Document/KVXMLFeatureSteps.h"

#include "xml/Document/KVXMLDocumentSteps.h"

namespace KVXMLFeatureSteps {

void WriteRevisions(KVXMLStepContext&) {}

void ReadRevisions(KVXMLStepContext&) {}

void WriteDeletedText(KVXMLStepContext&) {}

void ReadDeletedText(KVXMLStepContext&) {}

void WriteMacros(KVXMLStepContext&) {}

void ReadMacros(KVXMLStepContext&) {}

void WriteSplitState(KVXMLStepContext&) {}

void ReadSplitState(KVXMLStepContext&) {}

}  // namespace KVXMLFeatureSteps
