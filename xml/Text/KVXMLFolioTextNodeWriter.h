#pragma once
// KVXMLFolioTextNodeWriter: the writer of a "Text" run of any text object.

#include "xml/Text/KVXMLTextNodeWriter.h"

class KVFolioText;

// Takes the characters of its range and the format of its format range (by default the same)
// from the text (not owned).
class KVXMLFolioTextNodeWriter : public KVXMLTextNodeWriter {
public:
    KVXMLFolioTextNodeWriter(KVFolioText& text, KVGenericRange<int> range, KVXML& document)
        : KVXMLFolioTextNodeWriter(text, range, range, document) {}
    KVXMLFolioTextNodeWriter(KVFolioText& text, KVGenericRange<int> range, KVGenericRange<int> formatRange,
                             KVXML& document)
        : KVXMLTextNodeWriter(document, range), mText(text), mFormatRange(formatRange) {}

protected:
    KVFontDesc GetFontDesc() const override;
    std::string GetString() const override;
    KVFolioText& GetText() const { return mText; }

private:
    KVFolioText& mText;
    KVGenericRange<int> mFormatRange;
};
