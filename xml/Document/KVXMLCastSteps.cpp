#include "xml/Document/KVXMLFeatureSteps.h"

#include <memory>

#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Document/KVXMLDocumentSteps.h"
#include "xml/Nodes/KVXMLActorsNode.h"
#include "xml/Nodes/KVXMLCastListNode.h"
#include "xml/Nodes/KVXMLCastNode.h"
#include "xml/Nodes/KVXMLCharacterHighlightingNode.h"
#include "xml/Nodes/KVXMLScenePagination.h"
#include "xml/Text/KVSPXMLText.h"

namespace {

KVSPTextParts& TextOf(const KVXMLStepContext& context) {
    return KVSPTextParts::Of(*context.screenplay->GetText());
}

KVScript& ScriptOf(const KVXMLStepContext& context) {
    return *context.screenplay->GetScript();
}

}  // namespace

namespace KVXMLFeatureSteps {

void WriteActors(KVXMLStepContext& context) {
    KVXMLActorsNode(context.xml, TextOf(context)).Write();
}

void ReadActors(KVXMLStepContext& context) {
    KVXMLActorsNode(context.xml, TextOf(context)).Read();
}

void WriteCast(KVXMLStepContext& context) {
    KVXMLCastNode(context.xml, TextOf(context)).Write();
}

void ReadCast(KVXMLStepContext& context) {
    KVXMLCastNode(context.xml, TextOf(context)).Read();
}

void WriteCastList(KVXMLStepContext& context) {
    KVXMLCastListNode(context.xml, ScriptOf(context)).Write();
}

void ReadCastList(KVXMLStepContext& context) {
    KVXMLCastListNode(context.xml, ScriptOf(context)).Read();
}

// The cast is read from the paragraphs the content's write walked for its scenes, when it did.
void WriteCharacterHighlighting(KVXMLStepContext& context) {
    KVXMLScenePagination* pagination = nullptr;
    auto* codec = dynamic_cast<KVSPXMLText*>(&context.codec);
    if (codec) pagination = codec->FindScenePagination();
    const KVLaidOutParagraphs* laidOut =
        pagination && pagination->GetLayoutReads() > 0 ? &pagination->GetParagraphs() : nullptr;
    // The scenes' cues want the paragraphs' ranges and styles alone, not their places: without
    // the layout read (the save kept every heading), they come from the save's paragraph ranges,
    // made only when a scene's speakers are not kept by the text's memo.
    KVCastListUtils::ParagraphsSource paragraphs;
    if (laidOut)
        paragraphs = [laidOut] { return laidOut; };
    else if (codec && codec->GetScriptText())
        paragraphs = [codec] { return &codec->GetRangesAndStyles(); };
    const auto cast = [&paragraphs](KVScript& script) {
        return KVXMLCharacterHighlightingNode::ScriptCast(script, paragraphs);
    };
    KVXMLCharacterHighlightingNode(context.xml, ScriptOf(context), cast).Write();
}

void ReadCharacterHighlighting(KVXMLStepContext& context) {
    KVXMLCharacterHighlightingNode(context.xml, ScriptOf(context)).Read();
}

}  // namespace KVXMLFeatureSteps
