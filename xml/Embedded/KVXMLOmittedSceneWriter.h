#pragma once
// KVXMLOmittedSceneWriter: the writer of an omitted scene's "OmittedScene" element.

#include <memory>

#include "xml/Embedded/KVXMLSPEmbeddedRefNodeWriter.h"

class KVEmbeddedOmittedScene;

// Writes the kept scene text without the paragraph break that ends it (reading adds it back), so
// a save and open does not grow an empty paragraph. The break is left out of what is written;
// the marker's text itself is not changed.
class KVXMLOmittedSceneWriter : public KVXMLSPEmbeddedRefNodeWriter {
public:
    KVXMLOmittedSceneWriter(KVXML& document, std::shared_ptr<KVEmbeddedOmittedScene> marker,
                            KVSPTextParts& owner);

    void Write() override;

private:
    KVEmbeddedOmittedScene& mMarker;
};
