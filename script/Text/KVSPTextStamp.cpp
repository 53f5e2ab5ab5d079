/*
 * Builds the stamp through the KVSPTextParts role, so the full KVSPText header is not needed here.
 */
#include "script/Text/KVSPTextStamp.h"

#include "FolioText/Paged/KVMultiPageText.h"
#include "engine/document/TEDocumentSettings.h"
#include "script/Text/KVSPTextParts.h"

KVSPTextStamp KVSPTextStamp::Of(KVSPText& text) {
    KVSPTextParts& parts = KVSPTextParts::Of(text);
    KVMultiPageText& paged = parts.GetPagedText();
    return {TextEngine::GetChangeCount(paged.GetEngineRef()), parts.GetEditGeneration(),
            paged.GetTextLength()};
}
