#pragma once
// KVXMLDynamicLabelNodeReader: the reader of a "DynamicLabel" run.

#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "xml/Text/KVNullXMLNodeReader.h"

class KVFolioText;

// Appends the header field the element names at the end of the text (not owned), in the format
// the element carries over the format in force there. A name no field has, compared exactly,
// appends nothing. Counts no progress.
class KVXMLDynamicLabelNodeReader : public KVNullXMLNodeReader {
public:
    KVXMLDynamicLabelNodeReader(KVXMLText* owner, KVXML& document, KVFolioText& text)
        : KVNullXMLNodeReader(owner, document), mText(text) {}

protected:
    void ReadAttributes() override;
    void ApplyContent() override;

private:
    KVFolioText& mText;
    std::string mType;
    KVFontDesc mFontDesc;
};
