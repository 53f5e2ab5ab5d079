#include "xml/Document/KVXMLFeatureSteps.h"

#include "xml/Document/KVXMLDocumentSteps.h"

namespace KVXMLFeatureSteps {

void WriteScriptNoteDefinitions(KVXMLStepContext&) {}

void ReadScriptNoteDefinitions(KVXMLStepContext&) {}

void WriteUnanchoredScriptNotes(KVXMLStepContext&) {}

void ReadUnanchoredScriptNotes(KVXMLStepContext&) {}

void WriteSmartType(KVXMLStepContext&) {}

void ReadSmartType(KVXMLStepContext&) {}

}  // namespace KVXMLFeatureSteps
