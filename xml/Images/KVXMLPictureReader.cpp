#include "xml/Images/KVXMLPictureReader.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Text/KVXMLTextDispatch.h"

std::unique_ptr<KVXMLNodeReader> KVXMLPictureReader::Create(KVXMLText& codec) {
    KVFolioText* text = codec.GetText();
    if (!text) return KVXMLTextDispatch::MakeNullReader(codec);
    return std::make_unique<KVXMLPictureReader>(codec, codec.GetDocument(), *text);
}

KVXMLPictureReader::KVXMLPictureReader(KVXMLText& owner, KVXML& document, KVFolioText& text)
    : KVXMLNodeReader(&owner, document), mText(text) {}

KVUUID KVXMLPictureReader::ReadId(const std::string& text) {
    KVUUID id;
    if (text.empty()) return id;
    // A malformed id leaves the fresh random UUID that FromString stores: the picture stays,
    // without bytes.
    (void)KVUUID::FromString(text, id);
    return id;
}

void KVXMLPictureReader::ReadAttributes() {
    const KVXML& document = GetDocument();
    mSize = {document.GetIntAttribute("Width"), document.GetIntAttribute("Height")};
    mId = ReadId(document.GetAttribute("Id"));
}

void KVXMLPictureReader::ReadContent() {
    KVEmbeddedImage image(mId, mSize);
    // While a text is read its selection is the caret at its end; the text keeps its own copy.
    mText.InsertEmbeddedRef(image, KVRangeSpec(mText.GetTextLength()));
}
