/*
 * Writes a header field as one element, with the field's name as its "Type" and its font as
 * further attributes.
 */
#include "xml/Nodes/KVXMLEmbeddedHeaderObjectNodeWriter.h"

#include <utility>

#include "xml/Cursor/KVXML.h"
#include "xml/Values/KVXMLUtils.h"

// Field and format are taken by value and moved in, so the writer keeps its own and needs no
// access to the text.
KVXMLEmbeddedHeaderObjectNodeWriter::KVXMLEmbeddedHeaderObjectNodeWriter(KVXML& document,
                                                                         KVEmbeddedHeaderObject field,
                                                                         KVFontDesc format)
    : KVXMLNodeWriter(document, kElementName), mField(std::move(field)), mFormat(std::move(format)) {}

void KVXMLEmbeddedHeaderObjectNodeWriter::Write() {
    GetDocument().SetAttribute("Type", GetTypeName());
    KVXMLUtils::WriteFontDesc(GetDocument(), mFormat);
}

std::string KVXMLEmbeddedHeaderObjectNodeWriter::GetTypeName() const {
    return mField.GetName();
}
