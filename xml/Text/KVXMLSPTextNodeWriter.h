#pragma once
// KVXMLSPTextNodeWriter: the writer of a "Text" run of a screenplay.

#include "xml/Text/KVXMLFolioTextNodeWriter.h"

class KVSPTextParts;

// A run in its paragraph element's font carries no attributes; any other carries every valid
// field of its format.
class KVXMLSPTextNodeWriter : public KVXMLFolioTextNodeWriter {
public:
    // `elementFont` is the font of the paragraph's element; `units` as KVXMLFolioTextNodeWriter
    // takes it.
    KVXMLSPTextNodeWriter(KVSPTextParts& text, KVGenericRange<int> range, const KVFontDesc& format,
                          const KVFontDesc& elementFont, KVXML& document,
                          TextEngine::TextUnitsCursor* units = nullptr);

protected:
    void WriteAttributes() override;

private:
    const KVFontDesc& mElementFont;
};
