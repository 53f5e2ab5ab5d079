#include "boards/StoryMap/KVStoryMapCommandHandler.h"

#include <utility>

namespace {

std::shared_ptr<KVStoryMapCommandHandler>& Installed() {
    static std::shared_ptr<KVStoryMapCommandHandler> handler;
    return handler;
}

}  // namespace

KVStoryMapCommandHandler* KVStoryMapCommandHandler::Get() {
    return Installed().get();
}

std::shared_ptr<KVStoryMapCommandHandler> KVStoryMapCommandHandler::Install(
    std::shared_ptr<KVStoryMapCommandHandler> handler) {
    return std::exchange(Installed(), std::move(handler));
}
