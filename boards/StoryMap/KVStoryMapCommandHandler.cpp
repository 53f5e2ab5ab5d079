#include "boards/StoryMap/KVStoryMapCommandHandler.h"

#include <utility>

#include "Common/Core/KVSeams.h"

namespace {

std::shared_ptr<KVStoryMapCommandHandler>& Installed() {
    static std::shared_ptr<KVStoryMapCommandHandler> handler;
    return handler;
}

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kStoryMapCommandHandlerInstalledSeam("boards.KVStoryMapCommandHandler.Installed",
                                                             [] { return static_cast<bool>(Installed()); });

}  // namespace

KVStoryMapCommandHandler* KVStoryMapCommandHandler::Get() {
    return Installed().get();
}

std::shared_ptr<KVStoryMapCommandHandler> KVStoryMapCommandHandler::Install(
    std::shared_ptr<KVStoryMapCommandHandler> handler) {
    return std::exchange(Installed(), std::move(handler));
}
