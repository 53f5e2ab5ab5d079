/*
 * Runs a text codec over each listed id inside one scoped "AltCollection", which is opened before
 * the loop and so exists even without ids.
 */
#include "xml/Alternates/KVXMLAltCollectionWriter.h"

#include <cstdint>

#include "FolioText/Text/KVAltManager.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Text/KVXMLText.h"

void KVXMLAltCollectionWriter::Write() {
    KVXMLNewNode collection(mDocument, "AltCollection");
    for (const std::int32_t id : mAlternates.GetAltIds()) {
        KVXMLText(mDocument, mAlternates.FindAlt(id)).WriteElement("Alt", {KVXMLIntAttribute{"Id", id}});
    }
}
