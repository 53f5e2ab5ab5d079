#pragma once
// KVXMLSPEmbeddedRefNodeWriter: base of the writers of objects embedded in a screenplay text that
// hold screenplay text of their own.

#include <memory>
#include <string>

#include "xml/Text/KVXMLNodeWriter.h"

class KVEmbeddedObjectRef;
class KVEmbeddedRef;
class KVFolioText;
class KVSPTextParts;

// The object's element holds the object's text as screenplay "Paragraph" elements, written
// through a scratch script that carries the owner script's elements. The object written is a copy
// rebuilt from the engine's record: writing never changes the owner text.
class KVXMLSPEmbeddedRefNodeWriter : public KVXMLNodeWriter {
public:
    // The writer of the engine object at its element under the cursor: "DualDialogue" for a dual
    // dialogue, "OmittedScene" for an omitted scene. Null for other kinds, and for an object whose
    // record is too damaged to read (nothing is written for it).
    static std::unique_ptr<KVXMLNodeWriter> Create(KVXML& document, const KVEmbeddedObjectRef& object,
                                                   KVSPTextParts& owner);

    KVXMLSPEmbeddedRefNodeWriter(KVXML& document, const std::string& elementName, KVSPTextParts& owner,
                                 std::shared_ptr<KVEmbeddedRef> object);

protected:
    // Writes the text's paragraphs as children of the writer's element; an empty text is written
    // as one Scene Heading paragraph when the owner's elements have one. The text is only read.
    void WriteEmbeddedText(KVFolioText& text);

    KVSPTextParts& GetOwner() const { return mOwner; }
    const std::shared_ptr<KVEmbeddedRef>& GetObject() const { return mObject; }

private:
    KVSPTextParts& mOwner;
    std::shared_ptr<KVEmbeddedRef> mObject;
};
