#pragma once
// KVXMLDynamicContentNodeWriter: the writer of a paragraph of a header, footer or watermark text.

#include "xml/Text/KVXMLTextParagraphNodeWriter.h"

// A rich-text paragraph whose header fields are written as "DynamicLabel" runs; other embedded
// objects are written as in any rich text.
class KVXMLDynamicContentNodeWriter : public KVXMLTextParagraphNodeWriter {
public:
    using KVXMLTextParagraphNodeWriter::KVXMLTextParagraphNodeWriter;

protected:
    std::unique_ptr<KVXMLNodeWriter> CreateEmbeddedObjectWriter(KVGenericRange<int> run) override;
};
