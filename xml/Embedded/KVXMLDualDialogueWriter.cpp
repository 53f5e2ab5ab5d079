#include "xml/Embedded/KVXMLDualDialogueWriter.h"

#include <utility>

#include "FolioText/Text/KVFolioText.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"

KVXMLDualDialogueWriter::KVXMLDualDialogueWriter(KVXML& document,
                                                 std::shared_ptr<KVEmbeddedDualDialogue> block,
                                                 KVSPTextParts& owner)
    : KVXMLSPEmbeddedRefNodeWriter(document, "DualDialogue", owner, block), mBlock(*block) {}

void KVXMLDualDialogueWriter::Write() {
    WriteEmbeddedText(*mBlock.GetLeftText());
    // An empty second column writes nothing: written as the empty text's Scene Heading paragraph,
    // it would come back as a paragraph more of the first column at every save and open.
    KVFolioText& right = *mBlock.GetRightText();
    if (right.GetTextLength() > 0) WriteEmbeddedText(right);
}
