/*
 * Carries revisions, deleted text, macros and the split state between the XML and the screenplay.
 * The steps draw on different owners: the text's data, the script, the text's parts, or the
 * screenplay itself. Only the macro writer passes through the kept save; the other steps run a
 * temporary node directly.
 */
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Document/KVXMLDocumentSteps.h"
#include "xml/Document/KVXMLFeatureSteps.h"
#include "xml/Document/KVXMLKeptSave.h"
#include "xml/Nodes/KVXMLDeletedTextNode.h"
#include "xml/Nodes/KVXMLMacrosNode.h"
#include "xml/Nodes/KVXMLRevisionsNode.h"
#include "xml/Nodes/KVXMLSplitStateNode.h"

namespace {

// The screenplay and its text must both exist, since they are dereferenced here.
KVSPTextData& TextDataOf(const KVXMLStepContext& context) {
    return KVSPTextParts::Of(*context.screenplay->GetText()).GetTextData();
}

}  // namespace

namespace KVXMLFeatureSteps {

void WriteRevisions(KVXMLStepContext& context) {
    KVXMLRevisionsNode(context.xml, TextDataOf(context).GetRevisionMgr()).Write();
}

void ReadRevisions(KVXMLStepContext& context) {
    KVXMLRevisionsNode(context.xml, TextDataOf(context).GetRevisionMgr()).Read();
}

// The deletions come from the script's manager, not from the text data the revisions use.
void WriteDeletedText(KVXMLStepContext& context) {
    KVXMLDeletedTextNode(context.xml, context.screenplay->GetScript()->GetDeletionMgr()).Write();
}

void ReadDeletedText(KVXMLStepContext& context) {
    KVXMLDeletedTextNode(context.xml, context.screenplay->GetScript()->GetDeletionMgr()).Read();
}

// Through what the screenplay's last save kept of them.
void WriteMacros(KVXMLStepContext& context) {
    KVXMLKeptSave::Of(*context.screenplay)
        .GetSettings()
        .WriteMacros(context.xml, KVSPTextParts::Of(*context.screenplay->GetText()).GetMacros());
}

// Fills the list that WriteMacros compares with its kept values, so macros that differ after a
// read are printed anew.
void ReadMacros(KVXMLStepContext& context) {
    KVXMLMacrosNode(context.xml, KVSPTextParts::Of(*context.screenplay->GetText()).GetMacros()).Read();
}

void WriteSplitState(KVXMLStepContext& context) {
    KVXMLSplitStateNode(context.xml, *context.screenplay).Write();
}

// Read last of all: the window is laid out over everything else the file holds.
void ReadSplitState(KVXMLStepContext& context) {
    KVXMLSplitStateNode(context.xml, *context.screenplay).Read();
}

}  // namespace KVXMLFeatureSteps
