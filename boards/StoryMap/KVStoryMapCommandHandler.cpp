/*
 * Keeps the one installed handler in a seam slot that Get reads and Install replaces.
 */
#include "boards/StoryMap/KVStoryMapCommandHandler.h"

#include <utility>

#include "Common/Core/KVSeams.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kStoryMapCommandHandlerInstalledSeam[] = "boards.KVStoryMapCommandHandler.Installed";
using HandlerSlot =
    KVSeamSlot<std::shared_ptr<KVStoryMapCommandHandler>, kStoryMapCommandHandlerInstalledSeam>;

}  // namespace

KVStoryMapCommandHandler* KVStoryMapCommandHandler::Get() {
    // The slot keeps ownership; the caller gets a plain pointer.
    return HandlerSlot::Get().get();
}

std::shared_ptr<KVStoryMapCommandHandler> KVStoryMapCommandHandler::Install(
    std::shared_ptr<KVStoryMapCommandHandler> handler) {
    // The old handler lives on only while the returned pointer or another owner holds it.
    return std::exchange(HandlerSlot::Get(), std::move(handler));
}
