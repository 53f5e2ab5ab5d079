// The engine procedures through which the engine tells a text object of its edits.

#include "FolioText/Text/KVFolioText.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"

void KVFolioText::InstallTextHooks() {
    TextEngine::HookTable hooks{};
    TextEngine::GetHooks(GetEngineRef(), &hooks);
    hooks.offsetChangedProc = OffsetChangedHook;
    TextEngine::SetHooks(GetEngineRef(), &hooks, TextEngine::TextInvalidation::kInvalidate);
}

void KVFolioText::OffsetChangedHook(TextEngine::Document* doc, std::int64_t offset, std::int64_t delta) {
    // The document's owner is the wrapper that registered it; a text object unless some other
    // wrapper took the document over.
    auto* text = dynamic_cast<KVFolioText*>(static_cast<KVFolioWrapper*>(doc->owner));
    if (text) text->OnTextChanged(static_cast<int>(offset), static_cast<int>(delta));
}
