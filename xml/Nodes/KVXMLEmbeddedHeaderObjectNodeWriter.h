#pragma once
// KVXMLEmbeddedHeaderObjectNodeWriter: the writer of a header field as a "DynamicLabel" run.

#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "xml/Text/KVXMLNodeWriter.h"

// Writes the field's name as "Type" and the field's character format after it, so that the
// field reads back in the format it was drawn in.
class KVXMLEmbeddedHeaderObjectNodeWriter : public KVXMLNodeWriter {
public:
    static constexpr const char* kElementName = "DynamicLabel";

    // `format` is the run's format with every field valid.
    KVXMLEmbeddedHeaderObjectNodeWriter(KVXML& document, KVEmbeddedHeaderObject field, KVFontDesc format);

    void Write() override;

protected:
    // The word written as "Type".
    virtual std::string GetTypeName() const;
    const KVEmbeddedHeaderObject& GetField() const { return mField; }

private:
    KVEmbeddedHeaderObject mField;
    KVFontDesc mFormat;
};
