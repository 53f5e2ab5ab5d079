#pragma once
// KVAppScriptPartsFactory: the parts this program gives every script it makes.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "script/Script/KVScriptPartsFactory.h"

// Every script, new or read from a file, gets its story map and beat board and its tag manager,
// so that the "DisplayBoards" and "TagData" elements are read into them and written from them.
// The macro handler comes from a library that is not part of the program yet: its request
// answers null. Main thread only.
class KVAppScriptPartsFactory : public KVScriptPartsFactory {
public:
    // Installs the factory, the boards' item kinds and element, and the tagging layer's hooks (its
    // undo record, the "TagData" element);
    // Uninstall removes both again. Before any script is made.
    static void Install();
    static void Uninstall();
    // A new script (made blank, not read) starts with the built-in tag categories, as a file
    // without tag data does; nothing of it goes into the undo history.
    static void PrepareNewScript(KVScript& script);

    KVDisplayBoardEntry CreateDisplayBoard(KVScript& script, int boardType) override;
    KVDisplayBoardOperations* GetBoardOperations() override;
    std::shared_ptr<KVTagManager> CreateTagManager(KVSPText& text) override;
    std::shared_ptr<KVTypedCharacterHandler> CreateMacroHandler(KVSPText& text) override;
    std::optional<std::set<KVUUID>> GetTagDefinitionIds(KVTagManager& manager, std::uint16_t number) override;
    void AddTag(KVTagManager& manager, const KVUUID& definitionId, const KVRangeSpec& range) override;
};
