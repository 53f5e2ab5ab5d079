/*
 * Writes the reference half of a picture: id and size go onto the element, and the id is noted in
 * the written-image set, through which the images node later finds the bytes to store.
 */
#include "xml/Images/KVXMLPictureWriter.h"

#include "Common/Core/KVUUID.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Images/KVXMLWrittenImages.h"

KVXMLPictureWriter::KVXMLPictureWriter(KVXML& document, const KVEmbeddedImage& image)
    : KVXMLNodeWriter(document, kElement), mImage(std::make_shared<KVEmbeddedImage>(image)) {}

void KVXMLPictureWriter::Write() {
    KVXML& document = GetDocument();
    const KVGenericDimension<int> size = mImage->GetSize(nullptr);
    document.SetAttribute("Id", KVUUID::ToString(mImage->GetDataID()));
    document.SetIntAttribute("Width", size.width);
    document.SetIntAttribute("Height", size.height);
    KVXMLWrittenImages::GetInstance().Insert(mImage->GetDataID());
}
