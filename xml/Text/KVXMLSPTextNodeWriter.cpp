#include "xml/Text/KVXMLSPTextNodeWriter.h"

#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElement.h"
#include "script/Text/KVSPText.h"
#include "xml/Values/KVXMLUtils.h"

KVXMLSPTextNodeWriter::KVXMLSPTextNodeWriter(KVSPText& text, KVGenericRange<int> range,
                                             KVGenericRange<int> formatRange, KVXML& document)
    : KVXMLFolioTextNodeWriter(text, range, formatRange, document), mScriptText(text) {}

void KVXMLSPTextNodeWriter::WriteAttributes() {
    const KVFontDesc format = GetFontDesc();
    const KVFontDesc elementFont(mScriptText.GetElement(KVRangeSpec(GetRange().start)).GetFontSpec());
    if (format == elementFont) return;
    KVXMLUtils::WriteFontDesc(GetDocument(), format);
}
