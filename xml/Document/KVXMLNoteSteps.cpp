/*
 * Connects the note and SmartType steps to the nodes that do the work. Each step builds a
 * short-lived node over the context's XML and the screenplay's text parts, then runs it once, so
 * no state stays here between steps.
 */
#include "xml/Document/KVXMLFeatureSteps.h"

#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Document/KVXMLDocumentSteps.h"
#include "xml/Nodes/KVXMLSmartTypeNode.h"
#include "xml/Notes/KVXMLScriptNoteDefinitionsNode.h"
#include "xml/Notes/KVXMLUnanchoredScriptNotesNode.h"

namespace {

// Needs a context with a screenplay that has a text, as both are dereferenced. It returns a
// reference, so what a reader fills in lands in the screenplay's own parts.
KVSPTextParts& ScriptTextOf(const KVXMLStepContext& context) {
    return KVSPTextParts::Of(*context.screenplay->GetText());
}

}  // namespace

namespace KVXMLFeatureSteps {

void WriteScriptNoteDefinitions(KVXMLStepContext& context) {
    KVXMLScriptNoteDefinitionsNode(context.xml, ScriptTextOf(context).GetScriptNoteMgr()).Write();
}

void ReadScriptNoteDefinitions(KVXMLStepContext& context) {
    KVXMLScriptNoteDefinitionsNode(context.xml, ScriptTextOf(context).GetScriptNoteMgr()).Read();
}

void WriteUnanchoredScriptNotes(KVXMLStepContext& context) {
    KVXMLUnanchoredScriptNotesNode(context.xml, ScriptTextOf(context)).Write();
}

void ReadUnanchoredScriptNotes(KVXMLStepContext& context) {
    KVXMLUnanchoredScriptNotesNode(context.xml, ScriptTextOf(context)).Read();
}

void WriteSmartType(KVXMLStepContext& context) {
    KVXMLSmartTypeNode(context.xml, ScriptTextOf(context)).Write();
}

void ReadSmartType(KVXMLStepContext& context) {
    KVXMLSmartTypeNode(context.xml, ScriptTextOf(context)).Read();
}

}  // namespace KVXMLFeatureSteps
