#include "script/Text/KVSPTextStamp.h"

#include "engine/document/TEDocumentSettings.h"
#include "script/Text/KVSPText.h"

KVSPTextStamp KVSPTextStamp::Of(KVSPText& text) {
    return {TextEngine::GetChangeCount(text.GetEngineRef()), text.GetEditGeneration(), text.GetTextLength()};
}
