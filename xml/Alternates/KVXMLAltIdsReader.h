#pragma once
// KVXMLAltIdsReader: reads a screenplay paragraph's "Alts" into its paragraph run.

#include <memory>

#include "xml/Text/KVXMLNodeReader.h"

class KVSPParagraphRun;
class KVSPTextParts;

// Gives the current (last) paragraph of the text the alternate ids of the "AltId" children, in
// order, and the shown alternate of "Current"; the paragraph gets a run when it has none. An
// "AltId" that is not a number adds -1. The children are then walked as for any element.
class KVXMLAltIdsReader : public KVXMLNodeReader {
public:
    // `text` (not owned) is the screenplay text being read.
    KVXMLAltIdsReader(KVXMLText* owner, KVXML& document, KVSPTextParts& text);

    // The reader of "Alts" for a screenplay codec (a KVSPXMLText); the null reader for a codec
    // without a text.
    static std::unique_ptr<KVXMLNodeReader> Make(KVXMLText& codec);

protected:
    void ReadContent() override;

private:
    // The run at the start of the current paragraph, made when there is none; null when the text
    // keeps no paragraph data.
    KVSPParagraphRun* GetOrCreateRun() const;

    KVSPTextParts& mText;
};
