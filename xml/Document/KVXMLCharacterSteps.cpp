#include "xml/Document/KVXMLFeatureSteps.h"

#include "xml/Document/KVXMLDocumentSteps.h"

namespace KVXMLFeatureSteps {

void WriteCharacters(KVXMLStepContext&) {}

void ReadCharacters(KVXMLStepContext&) {}

void WriteCharacterNavigatorPreferences(KVXMLStepContext&) {}

void ReadCharacterNavigatorPreferences(KVXMLStepContext&) {}

void WriteTagsNavigatorPreferences(KVXMLStepContext&) {}

void ReadTagsNavigatorPreferences(KVXMLStepContext&) {}

}  // namespace KVXMLFeatureSteps
