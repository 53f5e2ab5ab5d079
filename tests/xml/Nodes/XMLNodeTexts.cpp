/*
 * Builds texts with header fields and turns texts and documents into strings that tests can
 * compare. The append helpers put material at the end of a text, and Describe shows the result in
 * one line. WriteUnderRoot and ReadFromRoot run a callback on a document and then check that it
 * left the cursor on the root; a failed check is recorded and the helper still carries on.
 */
#include "tests/xml/Nodes/XMLNodeTexts.h"

#include <gtest/gtest.h>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLTestDocuments.h"

namespace xmlnodes {

std::string Describe(KVFolioText& text) {
    std::string out;
    const int length = text.GetTextLength();
    for (int offset = 0; offset < length;) {
        const KVEmbeddedObjectRef object = text.GetEmbeddedRefAt(offset);
        // An object is printed only at the offset where it starts and is then stepped over whole
        // by kUnits, so it appears once.
        if (!object.IsNull() && object.GetOffset() == offset) {
            out += object.GetKind() == kHeaderFieldType
                       ? "[" + KVEmbeddedHeaderObject(object.GetEngineObject()).GetName() + "]"
                       : std::string("[?]");
            offset += KVEmbeddedObjectRef::kUnits;
            continue;
        }
        out += text.GetText(KVRangeSpec(offset, offset + 1), KVFolioText::CaseMapping::kAsStored,
                            KVFolioText::EmbeddedMarks::kKeep)
                   .ToStdString();
        ++offset;
    }
    return out;
}

void AppendField(KVFolioText& text, int kind, const KVFontDesc& format) {
    KVEmbeddedHeaderObject field(KVEmbeddedHeaderObject::GetKindName(kind), kind);
    const int start = text.GetTextLength();
    text.InsertEmbeddedRef(field, KVRangeSpec(start, start));
    // The length is read again because the insertion moved the end: the range covers just what was
    // inserted.
    text.ApplyFontDesc(format, KVRangeSpec(start, text.GetTextLength()), KVFolioText::UndoRecording::kNone);
}

void AppendText(KVFolioText& text, const std::string& characters) {
    const int start = text.GetTextLength();
    text.SetText(KVString(characters), KVRangeSpec(start, start));
}

std::string Body(KVXML& document) {
    const std::string xml = xmltest::Serialise(document);
    // Searched without the closing bracket, so that a root with attributes or a self-closed one is
    // found too.
    const std::size_t root = xml.find("<Korvel");
    return root == std::string::npos ? xml : xml.substr(root);
}

std::string WriteUnderRoot(const std::function<void(KVXML&)>& write) {
    auto document = xmlnodetest::EmptyRoot();
    write(*document);
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    return Body(*document);
}

void ReadFromRoot(const std::string& xml, const std::function<void(KVXML&)>& read) {
    auto document = xmltest::Parse(xml);
    read(*document);
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
}

}  // namespace xmlnodes
