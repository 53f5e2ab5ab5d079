/*
 * Supplies scripts with their boards, tag manager and macro handler by passing each request on to
 * the board, tagging or macro library. Install sets up the board parts, then the factory instance,
 * then the tagging hooks. PrepareNewScript is a separate step that needs the script's tag manager
 * to exist already and fills it with the built-in categories.
 */
#include "app/Documents/KVAppScriptPartsFactory.h"

#include "Common/Undo/KVUndoObject.h"
#include "aids/macros/KVMacroParser.h"
#include "boards/Parts/KVBoardParts.h"
#include "script/Script/KVScript.h"
#include "tagging/KVTaggingHooks.h"
#include "tagging/Manager/KVTagManager.h"

namespace {

// Takes the records of the built-in categories of a new script, which no Undo takes back.
class DiscardingSink : public KVUndoObject {
public:
    DiscardingSink() : KVUndoObject("new script") {}
    void RecordChange(int, const void*) override {}
};

}  // namespace

void KVAppScriptPartsFactory::Install() {
    KVBoardParts::Install();
    SetInstance(std::make_unique<KVAppScriptPartsFactory>());
    KVTaggingHooks::InstallHooks();
}

void KVAppScriptPartsFactory::Uninstall() {
    // The hooks go before the factory instance, the reverse of their order in Install.
    KVTaggingHooks::RemoveHooks();
    Reset();
}

void KVAppScriptPartsFactory::PrepareNewScript(KVScript& script) {
    KVTagManager* manager = script.GetTagManager();
    // A script that has no tag manager, or has a category already, is left as it is, so a repeated
    // call adds no second set.
    if (!manager || !manager->GetCategories().empty()) return;
    DiscardingSink sink;
    KVUndoObject* previous = manager->SetUndoSink(&sink);
    manager->AddDefaultCategories();
    // The sink lives on this stack frame, so the manager must let go of it before the function
    // returns. Putting the previous one back also sends later records where they went before.
    manager->SetUndoSink(previous);
}

KVDisplayBoardEntry KVAppScriptPartsFactory::CreateDisplayBoard(KVScript& script, int boardType) {
    return KVBoardParts::CreateDisplayBoard(script, boardType);
}

KVDisplayBoardOperations* KVAppScriptPartsFactory::GetBoardOperations() {
    return &KVBoardParts::GetBoardOperations();
}

std::shared_ptr<KVTagManager> KVAppScriptPartsFactory::CreateTagManager(KVSPText& text) {
    return KVTaggingHooks::CreateTagManager(text);
}

// Aliases typed in the text become their macros.
std::shared_ptr<KVTypedCharacterHandler> KVAppScriptPartsFactory::CreateMacroHandler(KVSPText&) {
    return KVMacroParser::GetInstance();
}

std::optional<std::set<KVUUID>> KVAppScriptPartsFactory::GetTagDefinitionIds(KVTagManager& manager,
                                                                             std::uint16_t number) {
    return KVTaggingHooks::GetTagDefinitionIds(manager, number);
}

void KVAppScriptPartsFactory::AddTag(KVTagManager& manager, const KVUUID& definitionId,
                                     const KVRangeSpec& range) {
    KVTaggingHooks::AddTag(manager, definitionId, range);
}
