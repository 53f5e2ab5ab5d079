#pragma once
// KVXMLSPEmbeddedRefNodeReader: base of the readers of objects embedded in a screenplay text that
// hold screenplay text of their own.

#include <memory>
#include <utility>

#include "xml/Text/KVXMLNodeReader.h"

class KVEmbeddedRef;
class KVSPTextParts;
class KVXMLScratchScript;

// Reads the element's "Paragraph" children into a scratch script that carries the owner script's
// elements, builds the object from that text and appends it at the end of the owner text. The
// paragraphs reach the owner text only inside the object: the reader walks no children through
// the owner's codec. An element without a "Paragraph" child inserts nothing.
class KVXMLSPEmbeddedRefNodeReader : public KVXMLNodeReader {
public:
    // `owner` (not owned) receives the object; `object` is what the kind starts from (may be null).
    KVXMLSPEmbeddedRefNodeReader(KVXML& document, KVSPTextParts& owner,
                                 std::shared_ptr<KVEmbeddedRef> object);

protected:
    void ReadContent() override;
    void ApplyContent() override;
    // Builds the object from the scratch text that holds the paragraphs read.
    virtual void BuildEmbeddedRef(KVSPTextParts& scratch) = 0;

    KVSPTextParts& GetOwner() const { return mOwner; }
    const std::shared_ptr<KVEmbeddedRef>& GetObject() const { return mObject; }
    void SetObject(std::shared_ptr<KVEmbeddedRef> object) { mObject = std::move(object); }

private:
    // Reads the "Paragraph" under the cursor and its following "Paragraph" siblings into the
    // scratch text.
    void ReadParagraphs(KVXMLScratchScript& scratch);

    KVSPTextParts& mOwner;
    std::shared_ptr<KVEmbeddedRef> mObject;
};
