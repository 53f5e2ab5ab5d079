#pragma once
// KVXMLFolioTextNodeWriter: the writer of a "Text" run of any text object.

#include "xml/Text/KVXMLTextNodeWriter.h"

class KVFolioText;

// Takes the characters of its range from the text (not owned) and writes them in the format it is
// given (by default that of the range).
class KVXMLFolioTextNodeWriter : public KVXMLTextNodeWriter {
public:
    KVXMLFolioTextNodeWriter(KVFolioText& text, KVGenericRange<int> range, KVXML& document);
    KVXMLFolioTextNodeWriter(KVFolioText& text, KVGenericRange<int> range, const KVFontDesc& format,
                             KVXML& document)
        : KVXMLTextNodeWriter(document, range), mText(text), mFormat(format) {}

protected:
    KVFontDesc GetFontDesc() const override;
    // Hands the document the units where the text's blocks hold them, without a copy.
    void WriteContent() override;
    KVFolioText& GetText() const { return mText; }

private:
    KVFolioText& mText;
    KVFontDesc mFormat;
};
