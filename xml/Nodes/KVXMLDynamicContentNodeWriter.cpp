/*
 * Chooses the writer for an embedded object in a paragraph: header fields get a label writer with
 * the field and its font, and everything else goes to the base class.
 */
#include "xml/Nodes/KVXMLDynamicContentNodeWriter.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Embedded/KVEmbeddedRefLoading.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Nodes/KVXMLLastRevisedEmbeddedHeaderObjectNodeWriter.h"

std::unique_ptr<KVXMLNodeWriter> KVXMLDynamicContentNodeWriter::CreateEmbeddedObjectWriter(
    KVGenericRange<int> run) {
    KVFolioText& text = GetText();
    const KVEmbeddedObjectRef object = text.GetEmbeddedRefAt(run.start);
    // The null test comes first, so the kind is asked only of an object that exists.
    if (object.IsNull() || object.GetKind() != kHeaderFieldType)
        return KVXMLTextParagraphNodeWriter::CreateEmbeddedObjectWriter(run);
    // A field whose record cannot be read is left out rather than written with a made-up name.
    auto field = KVEmbeddedRefLoading::Load<KVEmbeddedHeaderObject>(object.GetEngineObject());
    if (!field) return nullptr;
    KVFontDesc format = text.GetFontDesc(KVRangeSpec(object.GetRange()));
    // The collated revisions field is recognised by its name and gets a writer of its own; the
    // other fields share the general one. The name is compared before the field is moved into
    // either writer.
    if (field->GetName() ==
        KVEmbeddedHeaderObject::GetKindName(KVEmbeddedHeaderObject::kCollatedRevisionsField))
        return std::make_unique<KVXMLLastRevisedEmbeddedHeaderObjectNodeWriter>(
            GetDocument(), std::move(*field), std::move(format));
    return std::make_unique<KVXMLEmbeddedHeaderObjectNodeWriter>(GetDocument(), std::move(*field),
                                                                 std::move(format));
}
