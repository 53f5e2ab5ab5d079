/*
 * Provides the write and read steps for a screenplay's characters and for its two sets of
 * navigator preferences. Each step builds a temporary node on the context's XML and the script's
 * data, and has it do the work. Both halves of a pair use the same node class on the same data, so
 * a change to one usually needs the other changed too.
 */
#include "xml/Document/KVXMLFeatureSteps.h"

#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "xml/Characters/KVXMLCharactersNode.h"
#include "xml/Characters/KVXMLNavigatorPreferencesNode.h"
#include "xml/Document/KVXMLDocumentSteps.h"

namespace {

// Neither pointer is checked: the context's screenplay is null for a rich text, so these steps may
// run only with a screenplay that has a script.
KVScript& ScriptOf(const KVXMLStepContext& context) {
    return *context.screenplay->GetScript();
}

}  // namespace

namespace KVXMLFeatureSteps {

void WriteCharacters(KVXMLStepContext& context) {
    KVXMLCharactersNode(context.xml, ScriptOf(context)).Write();
}

void ReadCharacters(KVXMLStepContext& context) {
    KVXMLCharactersNode(context.xml, ScriptOf(context)).Read();
}

void WriteCharacterNavigatorPreferences(KVXMLStepContext& context) {
    KVXMLCharacterNavigatorPrefsNode(context.xml, ScriptOf(context).GetCharacterTablePrefs()).Write();
}

void ReadCharacterNavigatorPreferences(KVXMLStepContext& context) {
    KVXMLCharacterNavigatorPrefsNode(context.xml, ScriptOf(context).GetCharacterTablePrefs()).Read();
}

void WriteTagsNavigatorPreferences(KVXMLStepContext& context) {
    KVXMLTagsNavigatorPrefsNode(context.xml, ScriptOf(context).GetTagsTablePrefs()).Write();
}

void ReadTagsNavigatorPreferences(KVXMLStepContext& context) {
    KVXMLTagsNavigatorPrefsNode(context.xml, ScriptOf(context).GetTagsTablePrefs()).Read();
}

}  // namespace KVXMLFeatureSteps
