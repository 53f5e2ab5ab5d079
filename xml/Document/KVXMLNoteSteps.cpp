#include "xml/Document/KVXMLFeatureSteps.h"

#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "xml/Document/KVXMLDocumentSteps.h"
#include "xml/Nodes/KVXMLSmartTypeNode.h"
#include "xml/Notes/KVXMLScriptNoteDefinitionsNode.h"
#include "xml/Notes/KVXMLUnanchoredScriptNotesNode.h"

namespace {

KVSPText& ScriptTextOf(const KVXMLStepContext& context) {
    return *context.screenplay->GetText();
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
