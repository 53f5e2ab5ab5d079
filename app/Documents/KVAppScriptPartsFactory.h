#pragma once
// KVAppScriptPartsFactory: the parts this program gives every script it makes.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "script/Script/KVScriptPartsFactory.h"

// Every script, new or read from a file, gets its tag manager, so that the "TagData" element is
// read into it and written from it. The boards and the macro handler come from libraries that
// are not part of the program yet: their requests answer empty. Main thread only.
class KVAppScriptPartsFactory : public KVScriptPartsFactory {
public:
    // Installs the factory and the tagging layer's hooks (its undo record, the "TagData" element);
    // Uninstall removes both again. Before any script is made.
    static void Install();
    static void Uninstall();
    // A new script (made blank, not read) starts with the built-in tag categories, as a file
    // without tag data does; nothing of it goes into the undo history.
    static void PrepareNewScript(KVScript& script);

    KVDisplayBoardEntry CreateDisplayBoard(KVScript& script, int boardType) override;
    std::shared_ptr<KVTagManager> CreateTagManager(KVSPText& text) override;
    std::shared_ptr<KVTypedCharacterHandler> CreateMacroHandler(KVSPText& text) override;
    std::optional<std::set<KVUUID>> GetTagDefinitionIds(KVTagManager& manager, std::uint16_t number) override;
    void AddTag(KVTagManager& manager, const KVUUID& definitionId, const KVRangeSpec& range) override;
};
