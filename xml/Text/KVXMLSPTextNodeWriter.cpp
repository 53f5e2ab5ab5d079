#include "xml/Text/KVXMLSPTextNodeWriter.h"

#include "script/Text/KVSPText.h"
#include "xml/Values/KVXMLUtils.h"

KVXMLSPTextNodeWriter::KVXMLSPTextNodeWriter(KVSPText& text, KVGenericRange<int> range,
                                             const KVFontDesc& format, const KVFontDesc& elementFont,
                                             KVXML& document)
    : KVXMLFolioTextNodeWriter(text, range, format, document), mElementFont(elementFont) {}

void KVXMLSPTextNodeWriter::WriteAttributes() {
    const KVFontDesc format = GetFontDesc();
    if (format == mElementFont) return;
    KVXMLUtils::WriteFontDesc(GetDocument(), format);
}
