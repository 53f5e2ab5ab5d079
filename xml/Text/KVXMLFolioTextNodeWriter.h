#pragma once
// KVXMLFolioTextNodeWriter: the writer of a "Text" run of any text object.

#include "xml/Text/KVXMLTextNodeWriter.h"

class KVFolioText;
namespace TextEngine {
class TextUnitsCursor;
}

// Takes the characters of its range from the text (not owned) and writes them in the format it is
// given (by default that of the range).
class KVXMLFolioTextNodeWriter : public KVXMLTextNodeWriter {
public:
    KVXMLFolioTextNodeWriter(KVFolioText& text, KVGenericRange<int> range, KVXML& document);
    // A walk that writes the runs of one text in order passes the cursor it keeps over the text's
    // engine document (not owned; may be null, and one over another document is not used).
    KVXMLFolioTextNodeWriter(KVFolioText& text, KVGenericRange<int> range, const KVFontDesc& format,
                             KVXML& document, TextEngine::TextUnitsCursor* units = nullptr)
        : KVXMLTextNodeWriter(document, range), mText(text), mFormat(format), mUnits(units) {}

protected:
    KVFontDesc GetFontDesc() const override;
    // Hands the document the units where the text's blocks hold them, without a copy.
    void WriteContent() override;
    KVFolioText& GetText() const { return mText; }

private:
    KVFolioText& mText;
    KVFontDesc mFormat;
    TextEngine::TextUnitsCursor* mUnits;
};
