#pragma once
// KVXMLPictureWriter: the "Picture" run of an embedded image.

#include <memory>

#include "xml/Text/KVXMLNodeWriter.h"

class KVEmbeddedImage;

// Writes "Picture" with the image's "Id" (the UUID's text form), "Width" and "Height" (its
// display size in points, the picture's own while none is set), and adds the id to the
// written-image set, so that the document's "Images" stores the picture's bytes once.
class KVXMLPictureWriter : public KVXMLNodeWriter {
public:
    static constexpr const char* kElement = "Picture";

    // The image is copied; the element is created under the cursor.
    KVXMLPictureWriter(KVXML& document, const KVEmbeddedImage& image);

    void Write() override;

private:
    std::shared_ptr<KVEmbeddedImage> mImage;
};
