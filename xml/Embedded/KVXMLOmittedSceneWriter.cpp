#include "xml/Embedded/KVXMLOmittedSceneWriter.h"

#include <utility>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Text/KVFolioText.h"

KVXMLOmittedSceneWriter::KVXMLOmittedSceneWriter(KVXML& document,
                                                 std::shared_ptr<KVEmbeddedOmittedScene> marker,
                                                 KVSPTextParts& owner)
    : KVXMLSPEmbeddedRefNodeWriter(document, "OmittedScene", owner, marker), mMarker(*marker) {}

void KVXMLOmittedSceneWriter::Write() {
    KVFolioText& text = *mMarker.GetText();
    const int length = text.GetTextLength();
    if (length == 0 || text.GetCharacterAt(length - 1) != u'\r') {
        WriteEmbeddedText(text);
        return;
    }
    // The text up to its final break, copied with its formats.
    const std::unique_ptr<KVFolioText> withoutBreak = text.CopyRangeToNewText(KVRangeSpec(0, length - 1));
    WriteEmbeddedText(*withoutBreak);
}
