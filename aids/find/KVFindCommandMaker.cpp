#include "aids/find/KVFindCommandMaker.h"

#include <memory>
#include <utility>

KVFindCommandMaker::KVFindCommandMaker(KVFindReplaceCommand::ShowWindow show) : mShow(std::move(show)) {}

KVCommand KVFindCommandMaker::Make(const KVTextPaneCommandFactory::Request& request) {
    if (request.kind == KVTextPaneCommandFactory::CommandKind::kFindReplace)
        return KVCommand(std::make_shared<KVFindReplaceCommand>(request.commandID, mShow));
    return KVEditingCommandMaker::Make(request);
}

void KVFindCommandMaker::Install(KVFindReplaceCommand::ShowWindow show) {
    KVEditingCommandMaker::Install();
    KVTextPaneCommandMaker::SetInstance(std::make_unique<KVFindCommandMaker>(std::move(show)));
}
