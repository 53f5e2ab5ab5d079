#include "xml/Embedded/KVXMLSPEmbeddedRefNodeReader.h"

#include <utility>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Embedded/KVXMLScratchScript.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Text/KVSPXMLText.h"

namespace {

constexpr const char* kParagraph = "Paragraph";

}  // namespace

KVXMLSPEmbeddedRefNodeReader::KVXMLSPEmbeddedRefNodeReader(KVXML& document, KVSPTextParts& owner,
                                                           std::shared_ptr<KVEmbeddedRef> object)
    : KVXMLNodeReader(nullptr, document), mOwner(owner), mObject(std::move(object)) {}

void KVXMLSPEmbeddedRefNodeReader::ReadContent() {
    const KVXMLReadNode first(GetDocument(), kParagraph);
    if (!first.Exists()) {
        mObject.reset();
        return;
    }
    KVXMLScratchScript scratch(mOwner);
    ReadParagraphs(scratch);
    BuildEmbeddedRef(scratch.GetText());
}

void KVXMLSPEmbeddedRefNodeReader::ReadParagraphs(KVXMLScratchScript& scratch) {
    scratch.ShareScriptNotes();
    // One batched update of the scratch text, as a whole text is read.
    const KVTextUpdateScope update(scratch.GetText().GetPagedText(), false);
    KVSPXMLText codec(GetDocument(), &scratch.GetText());
    do {
        codec.CreateNodeReader()->Read();
    } while (GetDocument().MoveToNextSiblingNamed(kParagraph));
}

void KVXMLSPEmbeddedRefNodeReader::ApplyContent() {
    if (!mObject) return;
    // The text stores its own copy of the object.
    mOwner.GetPagedText().InsertEmbeddedRef(*mObject, KVRangeSpec(mOwner.GetPagedText().GetTextLength()));
}
