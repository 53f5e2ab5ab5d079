// The embedded objects of the screenplay text.

#include "script/Text/KVSPText.h"

#include <memory>
#include <vector>

#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVStyleRunDiver.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Text/KVEmbeddedKVSPTextMsgHandler.h"

namespace {

// Walks over the screenplay's runs (tag lookups) go into both columns of a dual-dialogue block.
void RegisterDualDialogueColumns() {
    KVStyleRunDiver::SetTextOpener(kDualDialogueType, [](TextEngine::MemoryRef record) {
        const KVEmbeddedDualDialogue block(nullptr, record);
        return std::vector<std::shared_ptr<KVFolioText>>{block.GetLeftText(), block.GetRightText()};
    });
}

}  // namespace

void KVSPText::InstallEmbeddedMsgHandler() {
    RegisterDualDialogueColumns();
    std::unique_ptr<KVEmbeddedRefMsgHandler> handler = std::make_unique<KVEmbeddedKVSPTextMsgHandler>();
    ExchangeMsgHandler(handler);
}
