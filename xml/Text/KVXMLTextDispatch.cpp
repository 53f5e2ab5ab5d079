/*
 * Makes the reader or writer of a node from the state of the codec. Readers are found by comparing
 * the cursor's element name with a table whose rows point to maker functions. The makers that need
 * a text ask the codec for it first: without one, a read gets the null reader and a write gets a
 * bare paragraph, so the real readers and writers can take the text by reference. The script
 * makers expect a screenplay codec in place of a plain one.
 */
#include "xml/Text/KVXMLTextDispatch.h"

#include <string>

#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLDynamicContentNodeWriter.h"
#include "xml/Nodes/KVXMLDynamicLabelNodeReader.h"
#include "xml/Text/KVNullXMLNodeReader.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLNodeWriter.h"
#include "xml/Text/KVXMLSPParagraphNodeReader.h"
#include "xml/Text/KVXMLSPParagraphNodeWriter.h"
#include "xml/Text/KVXMLScriptContentReader.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Text/KVXMLTextNodeReader.h"
#include "xml/Text/KVXMLTextParagraphNodeReader.h"
#include "xml/Text/KVXMLTextParagraphNodeWriter.h"

namespace {

// The "Paragraph" of a codec without a text: no attributes and no runs.
class BareParagraphWriter : public KVXMLNodeWriter {
public:
    // The base class creates the element when constructed, so Write has nothing left to add.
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
    // Text nodes and comments match no row: nullptr, unlike a null reader, leaves the choice of a
    // fallback to the caller.
    if (document.GetNodeType() != KVXML::kElementNode) return nullptr;
    const std::string name = document.GetNodeName();
    for (std::size_t i = 0; i < count; ++i) {
        if (name == rows[i].name) return rows[i].make(codec);
    }
    return nullptr;
}

std::unique_ptr<KVXMLNodeReader> MakeParagraphReader(KVXMLText& codec) {
    if (!codec.GetText()) return MakeNullReader(codec);
    return std::make_unique<KVXMLTextParagraphNodeReader>(&codec, codec.GetDocument(), *codec.GetText());
}

std::unique_ptr<KVXMLNodeReader> MakeScriptParagraphReader(KVXMLText& codec) {
    // The cast is not checked at run time: this maker may stand only in the table of a codec that
    // is a KVSPXMLText.
    auto* script = static_cast<KVSPXMLText&>(codec).GetScriptText();
    if (!script) return MakeNullReader(codec);
    return std::make_unique<KVXMLSPParagraphNodeReader>(&codec, codec.GetDocument(), *script);
}

std::unique_ptr<KVXMLNodeReader> MakeScriptContentReader(KVXMLText& codec) {
    auto* script = static_cast<KVSPXMLText&>(codec).GetScriptText();
    // With bulk reading off the null reader goes through the children, so that each paragraph gets
    // a reader of its own.
    if (!script || !KVXMLText::ReadsInBulk()) return MakeNullReader(codec);
    return std::make_unique<KVXMLScriptContentReader>(&codec, codec.GetDocument(), *script);
}

std::unique_ptr<KVXMLNodeReader> MakeTextRunReader(KVXMLText& codec) {
    if (!codec.GetText()) return MakeNullReader(codec);
    return std::make_unique<KVXMLTextNodeReader>(&codec, codec.GetDocument(), *codec.GetText());
}

std::unique_ptr<KVXMLNodeReader> MakeDynamicLabelReader(KVXMLText& codec) {
    if (!codec.GetText()) return MakeNullReader(codec);
    return std::make_unique<KVXMLDynamicLabelNodeReader>(&codec, codec.GetDocument(), *codec.GetText());
}

std::unique_ptr<KVXMLNodeWriter> MakeParagraphWriter(KVXMLText& codec, KVGenericRange<int> paragraph) {
    if (!codec.GetText()) return std::make_unique<BareParagraphWriter>(codec.GetDocument());
    // The document is asked of the codec at each call, so a paragraph of a streamed element is
    // written to the stream.
    return std::make_unique<KVXMLTextParagraphNodeWriter>(*codec.GetText(), paragraph, codec.GetDocument());
}

std::unique_ptr<KVXMLNodeWriter> MakeScriptParagraphWriter(KVXMLText& codec, KVGenericRange<int> paragraph) {
    auto& screenplay = static_cast<KVSPXMLText&>(codec);
    KVSPTextParts* script = screenplay.GetScriptText();
    if (!script) return std::make_unique<BareParagraphWriter>(codec.GetDocument());
    return std::make_unique<KVXMLSPParagraphNodeWriter>(
        *script, paragraph, codec.GetDocument(), screenplay.GetScenePagination(),
        screenplay.GetArcBeatWrites(), screenplay.GetParagraphFormats(), screenplay.GetRunFormats(),
        screenplay.GetTextUnits(), screenplay.GetKeptNotes());
}

// Reached when CreateParagraphWriter finds the cursor on a "Header", "Footer" or "DynamicContent";
// without a text it falls back to the same bare paragraph.
std::unique_ptr<KVXMLNodeWriter> MakeDynamicContentWriter(KVXMLText& codec, KVGenericRange<int> paragraph) {
    if (!codec.GetText()) return std::make_unique<BareParagraphWriter>(codec.GetDocument());
    return std::make_unique<KVXMLDynamicContentNodeWriter>(*codec.GetText(), paragraph, codec.GetDocument());
}

}  // namespace KVXMLTextDispatch
