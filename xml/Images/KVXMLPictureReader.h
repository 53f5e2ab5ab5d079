#pragma once
// KVXMLPictureReader: the reader of a "Picture" run.

#include <memory>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVGeometry.h"
#include "xml/Text/KVXMLNodeReader.h"

class KVFolioText;

// Appends an embedded image of the "Id" and the size "Width" × "Height" to the text being read.
// Making the image registers an empty image record under the id, which "Images" fills later in
// the same read. An empty "Id" gives the nil UUID, a malformed one a fresh random UUID; a missing
// or non-numeric size reads as -1.
class KVXMLPictureReader : public KVXMLNodeReader {
public:
    // The reader for the codec's text; the null reader for a codec without a text.
    static std::unique_ptr<KVXMLNodeReader> Create(KVXMLText& codec);

    // The text is not owned.
    KVXMLPictureReader(KVXMLText& owner, KVXML& document, KVFolioText& text);

    // The UUID of an "Id" text: nil when empty, a fresh random one when malformed.
    static KVUUID ReadId(const std::string& text);

protected:
    void ReadAttributes() override;
    void ReadContent() override;

private:
    KVFolioText& mText;
    KVUUID mId;
    KVGenericDimension<int> mSize{-1, -1};
};
