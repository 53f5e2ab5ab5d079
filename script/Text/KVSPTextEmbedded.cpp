// The embedded objects of the screenplay text.

#include "script/Text/KVSPText.h"

#include <memory>

#include "script/Text/KVEmbeddedKVSPTextMsgHandler.h"

void KVSPText::InstallEmbeddedMsgHandler() {
    std::unique_ptr<KVEmbeddedRefMsgHandler> handler = std::make_unique<KVEmbeddedKVSPTextMsgHandler>();
    ExchangeMsgHandler(handler);
}
