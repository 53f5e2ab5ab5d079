#pragma once

#include <memory>

#include "script/Script/KVScriptPartsFactory.h"
#include "tagging/KVTaggingHooks.h"

namespace KorvelBench {

// Parts that give every script the program's tag manager and nothing else, for the tagging
// benchmarks.
class TaggingParts : public KVScriptPartsFactory {
public:
    KVDisplayBoardEntry CreateDisplayBoard(KVScript&, int) override { return {}; }
    std::shared_ptr<KVTagManager> CreateTagManager(KVSPText& text) override {
        return KVTaggingHooks::CreateTagManager(text);
    }
    std::shared_ptr<KVTypedCharacterHandler> CreateMacroHandler(KVSPText&) override { return nullptr; }
};

}  // namespace KorvelBench
