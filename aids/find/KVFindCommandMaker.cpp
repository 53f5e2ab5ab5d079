/*
 * Answers find requests with a KVFindReplaceCommand and leaves the other kinds to the editing
 * maker.
 */
#include "aids/find/KVFindCommandMaker.h"

#include <memory>
#include <utility>

KVFindCommandMaker::KVFindCommandMaker(KVFindReplaceCommand::Window window) : mWindow(std::move(window)) {}

KVCommand KVFindCommandMaker::Make(const KVTextPaneCommandFactory::Request& request) {
    // The command receives its own copy of the window functions, so it does not refer back to this
    // maker.
    if (request.kind == KVTextPaneCommandFactory::CommandKind::kFindReplace)
        return KVCommand(std::make_shared<KVFindReplaceCommand>(request.commandID, mWindow));
    return KVEditingCommandMaker::Make(request);
}

void KVFindCommandMaker::Install(KVFindReplaceCommand::Window window) {
    KVTextPaneCommandMaker::SetInstance(std::make_unique<KVFindCommandMaker>(std::move(window)));
}
