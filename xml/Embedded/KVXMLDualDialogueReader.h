#pragma once
// KVXMLDualDialogueReader: the reader of a "DualDialogue" element.

#include <memory>

#include "xml/Embedded/KVXMLSPEmbeddedRefNodeReader.h"

class KVXMLText;

// Appends a dual dialogue whose second column starts at the first Character paragraph after the
// first paragraph; without one, every paragraph is the first column's and the second is empty.
class KVXMLDualDialogueReader : public KVXMLSPEmbeddedRefNodeReader {
public:
    // The reader for a screenplay codec; the null reader for a codec without a text.
    static std::unique_ptr<KVXMLNodeReader> Create(KVXMLText& codec);

    KVXMLDualDialogueReader(KVXML& document, KVSPTextParts& owner);

protected:
    void BuildEmbeddedRef(KVSPTextParts& scratch) override;

private:
    // The start of the first Character paragraph after the first; -1 when none.
    static int FindSecondColumn(KVSPTextParts& scratch);
};
