/*
 * Makes the parts a script asks its factory for and has each one log its own making and release.
 * One shared log runs from the scoped factory through the factory into every part, so entries from
 * different parts stand in the order they happened, and a part that outlives the factory can still
 * write its release.
 */
#include "tests/script/support/SCScriptParts.h"

#include <utility>

namespace ScriptTesting {

SCLoggedPart::SCLoggedPart(std::shared_ptr<SCPartsLog> log, std::string what)
    : mLog(std::move(log)), mWhat(std::move(what)) {
    mLog->push_back(mWhat + " made");
}

SCLoggedPart::~SCLoggedPart() {
    mLog->push_back(mWhat + " released");
}

KVDisplayBoardEntry SCPartsFactory::CreateDisplayBoard(KVScript& script, int boardType) {
    auto board = std::make_shared<KVDisplayBoard>(mLog, boardType, script);
    // The entry carries the board's own identifier, which is created with the board, so two boards
    // of one type still differ.
    return {board->subscriberID, board};
}

std::shared_ptr<KVTagManager> SCPartsFactory::CreateTagManager(KVSPText& text) {
    return std::make_shared<KVTagManager>(mLog, text);
}

std::shared_ptr<KVTypedCharacterHandler> SCPartsFactory::CreateMacroHandler(KVSPText& text) {
    return std::make_shared<KVMacroHandler>(mLog, text);
}

// `log` is declared before `mScope`, so it already exists when the factory takes its share of it.
SCScopedPartsFactory::SCScopedPartsFactory() : mScope(std::make_unique<SCPartsFactory>(log)) {}

}  // namespace ScriptTesting

KVDisplayBoard::KVDisplayBoard(std::shared_ptr<ScriptTesting::SCPartsLog> log, int boardType, KVScript& owner)
    : SCLoggedPart(std::move(log), "board " + std::to_string(boardType)), type(boardType), script(&owner) {}

KVTagManager::KVTagManager(std::shared_ptr<ScriptTesting::SCPartsLog> log, KVSPText& madeWith)
    : SCLoggedPart(std::move(log), "tag manager"), text(&madeWith) {}

KVMacroHandler::KVMacroHandler(std::shared_ptr<ScriptTesting::SCPartsLog> log, KVSPText& madeWith)
    : SCLoggedPart(std::move(log), "macro handler"), text(&madeWith) {}
