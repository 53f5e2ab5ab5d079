#include "xml/Text/KVXMLTextDispatch.h"

#include <string>

#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVNullXMLNodeReader.h"
#include "xml/Text/KVXMLNodeWriter.h"
#include "xml/Text/KVXMLText.h"

namespace {

// A "Paragraph" element without attributes or runs.
class BareParagraphWriter : public KVXMLNodeWriter {
public:
    explicit BareParagraphWriter(KVXML& document) : KVXMLNodeWriter(document, "Paragraph") {}
    void Write() override {}
};

}  // namespace

namespace KVXMLTextDispatch {

std::unique_ptr<KVXMLNodeReader> MakeNullReader(KVXMLText& codec) {
    return std::make_unique<KVNullXMLNodeReader>(&codec, codec.GetDocument());
}

std::unique_ptr<KVXMLNodeReader> FindReader(const ReaderRow* rows, std::size_t count, KVXMLText& codec) {
    const KVXML& document = codec.GetDocument();
    if (document.GetNodeType() != KVXML::kElementNode) return nullptr;
    const std::string name = document.GetNodeName();
    for (std::size_t i = 0; i < count; ++i) {
        if (name == rows[i].name) return rows[i].make(codec);
    }
    return nullptr;
}

std::unique_ptr<KVXMLNodeWriter> MakeParagraphWriter(KVXMLText& codec, KVGenericRange<int>) {
    return std::make_unique<BareParagraphWriter>(codec.GetDocument());
}

std::unique_ptr<KVXMLNodeWriter> MakeScriptParagraphWriter(KVXMLText& codec, KVGenericRange<int>) {
    return std::make_unique<BareParagraphWriter>(codec.GetDocument());
}

std::unique_ptr<KVXMLNodeWriter> MakeDynamicContentWriter(KVXMLText& codec, KVGenericRange<int>) {
    return std::make_unique<BareParagraphWriter>(codec.GetDocument());
}

}  // namespace KVXMLTextDispatch
