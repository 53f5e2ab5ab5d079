#pragma once
// KVXMLTextNodeWriter: base of the writers of "Text" runs.

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVGenericRange.h"
#include "xml/Text/KVXMLNodeWriter.h"

// Writes the character format of its range as attributes and the range's characters as the
// element's text.
class KVXMLTextNodeWriter : public KVXMLNodeWriter {
public:
    KVXMLTextNodeWriter(KVXML& document, KVGenericRange<int> range)
        : KVXMLNodeWriter(document, "Text"), mRange(range) {}

    void Write() override;

protected:
    virtual void WriteAttributes();
    // The range's characters in UTF-16, as the text holds them, as the element's text.
    virtual void WriteContent() = 0;
    KVGenericRange<int> GetRange() const { return mRange; }
    virtual KVFontDesc GetFontDesc() const = 0;

private:
    KVGenericRange<int> mRange;
};
