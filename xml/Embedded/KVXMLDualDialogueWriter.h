#pragma once
// KVXMLDualDialogueWriter: the writer of a dual dialogue's "DualDialogue" element.

#include <memory>

#include "xml/Embedded/KVXMLSPEmbeddedRefNodeWriter.h"

class KVEmbeddedDualDialogue;

// Writes the first column's paragraphs and then the second's into one element, with nothing
// between them: reading finds the second column at its first Character paragraph. An empty
// second column adds no paragraph.
class KVXMLDualDialogueWriter : public KVXMLSPEmbeddedRefNodeWriter {
public:
    KVXMLDualDialogueWriter(KVXML& document, std::shared_ptr<KVEmbeddedDualDialogue> block,
                            KVSPTextParts& owner);

    void Write() override;

private:
    KVEmbeddedDualDialogue& mBlock;
};
