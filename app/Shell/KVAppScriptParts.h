#pragma once
// KVAppScriptParts: the objects the application's scripts own on behalf of the feature libraries.

#include <memory>

#include "script/Script/KVScriptPartsFactory.h"

// Makes every script's story map board and beat board (with what the script asks of them) from
// the display boards; the other parts are none yet. Installed once at start-up, before any script
// is made.
class KVAppScriptParts : public KVScriptPartsFactory {
public:
    // Installs this factory and the boards' item kinds and document element.
    static void Install();

    KVDisplayBoardEntry CreateDisplayBoard(KVScript& script, int boardType) override;
    std::shared_ptr<KVTagManager> CreateTagManager(KVSPText&) override { return nullptr; }
    std::shared_ptr<KVTypedCharacterHandler> CreateMacroHandler(KVSPText&) override { return nullptr; }
    KVDisplayBoardOperations* GetBoardOperations() override;
};
