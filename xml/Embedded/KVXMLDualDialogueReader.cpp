#include "xml/Embedded/KVXMLDualDialogueReader.h"

#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Elements/KVElement.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLTextDispatch.h"

std::unique_ptr<KVXMLNodeReader> KVXMLDualDialogueReader::Create(KVXMLText& codec) {
    KVSPTextParts* owner = static_cast<KVSPXMLText&>(codec).GetScriptText();
    if (!owner) return KVXMLTextDispatch::MakeNullReader(codec);
    return std::make_unique<KVXMLDualDialogueReader>(codec.GetDocument(), *owner);
}

KVXMLDualDialogueReader::KVXMLDualDialogueReader(KVXML& document, KVSPTextParts& owner)
    : KVXMLSPEmbeddedRefNodeReader(document, owner, nullptr) {}

int KVXMLDualDialogueReader::FindSecondColumn(KVSPTextParts& scratch) {
    const KVScript& script = *scratch.GetScript();
    KVParagraphIterator paragraph = KVParagraphIterator::Begin(scratch.GetPagedText(), nullptr);
    const KVParagraphIterator end = KVParagraphIterator::End(scratch.GetPagedText());
    if (paragraph == end) return -1;
    for (++paragraph; paragraph != end; ++paragraph) {
        const int start = (*paragraph).start;
        const KVElement* element = script.GetElementAt(KVPositionSpec(start));
        if (element && element->GetTypeID() == KVElementTypes::kCharacter) return start;
    }
    return -1;
}

void KVXMLDualDialogueReader::BuildEmbeddedRef(KVSPTextParts& scratch) {
    const int length = scratch.GetPagedText().GetTextLength();
    const int split = FindSecondColumn(scratch);
    std::shared_ptr<KVFolioText> first;
    std::shared_ptr<KVFolioText> second;
    if (split < 0) {
        first = scratch.GetPagedText().CopyRangeToNewText(KVRangeSpec(0, length));
        second = std::make_shared<KVFolioText>();
    } else {
        first = scratch.GetPagedText().CopyRangeToNewText(KVRangeSpec(0, split));
        // The break before the second column ends the first column's copy: it goes.
        first->RemoveRange(KVRangeSpec(split - 1, split));
        second = scratch.GetPagedText().CopyRangeToNewText(KVRangeSpec(split, length));
    }
    SetObject(std::make_shared<KVEmbeddedDualDialogue>(&GetOwner().GetPagedText(), std::move(first),
                                                       std::move(second)));
}
