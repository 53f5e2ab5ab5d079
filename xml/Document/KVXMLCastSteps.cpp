#include "xml/Document/KVXMLFeatureSteps.h"

#include "xml/Document/KVXMLDocumentSteps.h"

namespace KVXMLFeatureSteps {

void WriteActors(KVXMLStepContext&) {}

void ReadActors(KVXMLStepContext&) {}

void WriteCast(KVXMLStepContext&) {}

void ReadCast(KVXMLStepContext&) {}

void WriteCastList(KVXMLStepContext&) {}

void ReadCastList(KVXMLStepContext&) {}

void WriteCharacterHighlighting(KVXMLStepContext&) {}

void ReadCharacterHighlighting(KVXMLStepContext&) {}

}  // namespace KVXMLFeatureSteps
