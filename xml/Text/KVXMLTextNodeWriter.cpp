/*
 * Fixes the order in which a run is written: format attributes first, then the subclass's
 * characters.
 */
#include "xml/Text/KVXMLTextNodeWriter.h"

#include "xml/Cursor/KVXML.h"
#include "xml/Values/KVXMLUtils.h"

void KVXMLTextNodeWriter::Write() {
    WriteAttributes();
    WriteContent();
}

void KVXMLTextNodeWriter::WriteAttributes() {
    KVXMLUtils::WriteFontDesc(GetDocument(), GetFontDesc());
}
