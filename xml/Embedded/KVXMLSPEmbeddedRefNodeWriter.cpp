#include "xml/Embedded/KVXMLSPEmbeddedRefNodeWriter.h"

#include <utility>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedRefLoading.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Embedded/KVXMLDualDialogueWriter.h"
#include "xml/Embedded/KVXMLOmittedSceneWriter.h"
#include "xml/Embedded/KVXMLScratchScript.h"
#include "xml/Text/KVSPXMLText.h"

namespace {

// The object of the kind rebuilt from the engine record, shared; null when the record is damaged.
template <class Reference, class... Leading>
std::shared_ptr<Reference> LoadShared(const KVEmbeddedObjectRef& object, Leading&&... leading) {
    auto loaded =
        KVEmbeddedRefLoading::Load<Reference>(object.GetEngineObject(), std::forward<Leading>(leading)...);
    return loaded ? std::make_shared<Reference>(std::move(*loaded)) : nullptr;
}

}  // namespace

std::unique_ptr<KVXMLNodeWriter> KVXMLSPEmbeddedRefNodeWriter::Create(KVXML& document,
                                                                      const KVEmbeddedObjectRef& object,
                                                                      KVSPTextParts& owner) {
    if (object.IsNull()) return nullptr;
    switch (object.GetKind()) {
        case kDualDialogueType:
            if (auto block = LoadShared<KVEmbeddedDualDialogue>(object, &owner.GetPagedText()))
                return std::make_unique<KVXMLDualDialogueWriter>(document, std::move(block), owner);
            return nullptr;
        case kOmittedSceneType:
            if (auto marker = LoadShared<KVEmbeddedOmittedScene>(object))
                return std::make_unique<KVXMLOmittedSceneWriter>(document, std::move(marker), owner);
            return nullptr;
        default:
            return nullptr;
    }
}

KVXMLSPEmbeddedRefNodeWriter::KVXMLSPEmbeddedRefNodeWriter(KVXML& document, const std::string& elementName,
                                                           KVSPTextParts& owner,
                                                           std::shared_ptr<KVEmbeddedRef> object)
    : KVXMLNodeWriter(document, elementName), mOwner(owner), mObject(std::move(object)) {}

void KVXMLSPEmbeddedRefNodeWriter::WriteEmbeddedText(KVFolioText& text) {
    KVXMLScratchScript scratch(mOwner);
    scratch.ShareScriptNotes();
    KVSPTextParts& scratchText = scratch.GetText();
    if (text.GetTextLength() > 0) {
        // The plain paste: the screenplay text's own would drop trailing white space.
        scratchText.GetPagedText().KVFolioText::PasteText(text, KVRangeSpec(0, 0));
    } else if (const KVElement* heading =
                   scratch.GetScript().GetElements().FindByType(KVElementTypes::kSceneHeading)) {
        scratchText.GetPagedText().ApplyStyleSheetToParagraph(heading->GetParagraphSpec().GetStyleSheetID(),
                                                              KVRangeSpec(0),
                                                              KVFolioText::LineBreaks::kNormalize);
    }
    KVSPXMLText(GetDocument(), &scratchText).WriteParagraphs();
}
