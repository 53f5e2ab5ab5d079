/*
 * Writes a screenplay text run through the folio text writer it extends, comparing the run's font
 * with its element's to decide whether font attributes are needed.
 */
#include "xml/Text/KVXMLSPTextNodeWriter.h"

#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Values/KVXMLUtils.h"

// Keeps only a reference to `elementFont`, so that object must outlive the writer, which reads it
// when attributes are written.
KVXMLSPTextNodeWriter::KVXMLSPTextNodeWriter(KVSPTextParts& text, KVGenericRange<int> range,
                                             const KVFontDesc& format, const KVFontDesc& elementFont,
                                             KVXML& document, TextEngine::TextUnitsCursor* units)
    : KVXMLFolioTextNodeWriter(text.GetPagedText(), range, format, document, units),
      mElementFont(elementFont) {}

void KVXMLSPTextNodeWriter::WriteAttributes() {
    const KVFontDesc format = GetFontDesc();
    if (format == mElementFont) return;
    KVXMLUtils::WriteFontDesc(GetDocument(), format);
}
