#pragma once
// KVXMLOmittedSceneReader: the reader of an "OmittedScene" element.

#include <memory>

#include "xml/Embedded/KVXMLSPEmbeddedRefNodeReader.h"

class KVXMLText;

// Appends an omitted-scene marker whose text is the paragraphs read followed by a paragraph
// break (the writer leaves that break out); paragraphs without characters become one empty Scene
// Heading paragraph and its break.
class KVXMLOmittedSceneReader : public KVXMLSPEmbeddedRefNodeReader {
public:
    // The reader for a screenplay codec; the null reader for a codec without a text.
    static std::unique_ptr<KVXMLNodeReader> Create(KVXMLText& codec);

    KVXMLOmittedSceneReader(KVXML& document, KVSPTextParts& owner);

protected:
    void BuildEmbeddedRef(KVSPTextParts& scratch) override;
};
