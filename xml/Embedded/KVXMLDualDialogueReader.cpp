#include "xml/Embedded/KVXMLDualDialogueReader.h"

#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElement.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLTextDispatch.h"

std::unique_ptr<KVXMLNodeReader> KVXMLDualDialogueReader::Create(KVXMLText& codec) {
    KVSPText* owner = static_cast<KVSPXMLText&>(codec).GetScriptText();
    if (!owner) return KVXMLTextDispatch::MakeNullReader(codec);
    return std::make_unique<KVXMLDualDialogueReader>(codec.GetDocument(), *owner);
}

KVXMLDualDialogueReader::KVXMLDualDialogueReader(KVXML& document, KVSPText& owner)
    : KVXMLSPEmbeddedRefNodeReader(document, owner, nullptr) {}

int KVXMLDualDialogueReader::FindSecondColumn(KVSPText& scratch) {
    const KVScript& script = *scratch.GetScript();
    KVParagraphIterator paragraph = KVParagraphIterator::Begin(scratch, nullptr);
    const KVParagraphIterator end = KVParagraphIterator::End(scratch);
    if (paragraph == end) return -1;
    for (++paragraph; paragraph != end; ++paragraph) {
        const int start = (*paragraph).start;
        const KVElement* element = script.GetElementAt(KVPositionSpec(start));
        if (element && element->GetTypeID() == KVElementTypes::kCharacter) return start;
    }
    return -1;
}

void KVXMLDualDialogueReader::BuildEmbeddedRef(KVSPText& scratch) {
    const int length = scratch.GetTextLength();
    const int split = FindSecondColumn(scratch);
    std::shared_ptr<KVFolioText> first;
    std::shared_ptr<KVFolioText> second;
    if (split < 0) {
        first = scratch.CopyRangeToNewText(KVRangeSpec(0, length));
        second = std::make_shared<KVFolioText>();
    } else {
        first = scratch.CopyRangeToNewText(KVRangeSpec(0, split));
        // The break before the second column ends the first column's copy: it goes.
        first->RemoveRange(KVRangeSpec(split - 1, split));
        second = scratch.CopyRangeToNewText(KVRangeSpec(split, length));
    }
    SetObject(std::make_shared<KVEmbeddedDualDialogue>(&GetOwner(), std::move(first), std::move(second)));
}
