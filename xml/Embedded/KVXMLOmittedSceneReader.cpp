#include "xml/Embedded/KVXMLOmittedSceneReader.h"

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLTextDispatch.h"

std::unique_ptr<KVXMLNodeReader> KVXMLOmittedSceneReader::Create(KVXMLText& codec) {
    KVSPTextParts* owner = static_cast<KVSPXMLText&>(codec).GetScriptText();
    if (!owner) return KVXMLTextDispatch::MakeNullReader(codec);
    return std::make_unique<KVXMLOmittedSceneReader>(codec.GetDocument(), *owner);
}

KVXMLOmittedSceneReader::KVXMLOmittedSceneReader(KVXML& document, KVSPTextParts& owner)
    : KVXMLSPEmbeddedRefNodeReader(document, owner, std::make_shared<KVEmbeddedOmittedScene>()) {}

void KVXMLOmittedSceneReader::BuildEmbeddedRef(KVSPTextParts& scratch) {
    // Paragraphs without characters stand for an empty scene: its heading.
    if (scratch.GetPagedText().GetTextLength() == 0 &&
        scratch.GetScript()->GetElements().FindByType(KVElementTypes::kSceneHeading))
        KVSPElementChanges::Of(scratch.GetWholeText())
            .ApplyElementType(KVElementTypes::kSceneHeading, KVDocumentRangeSpec(),
                              KVScript::ElementFixups::kNone, KVScript::Restyle::kYes);
    // The break goes in before the copy, so that even an empty scene's copy keeps its heading's
    // format; the marker keeps a plain text, copied out of the script.
    scratch.GetPagedText().InsertTextAt(KVString("\r"), KVRangeSpec(scratch.GetPagedText().GetTextLength()));
    const std::unique_ptr<KVFolioText> text =
        scratch.GetPagedText().CopyRangeToNewText(KVDocumentRangeSpec());
    static_cast<KVEmbeddedOmittedScene&>(*GetObject()).CopyTextFrom(*text);
}
