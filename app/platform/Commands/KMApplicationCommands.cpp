/*
 * Forwards each application command to a handler in one process-wide set, testing that handler
 * first so that a partly filled set works too. Install swaps the whole set, and IsFilled is handed
 * to the seam declaration as its check.
 */
#include "app/platform/Commands/KMApplicationCommands.h"

#include <utility>

#include "Common/Core/KVSeams.h"

namespace {

KMApplicationCommands::Handlers& Installed() {
    // Local to the function, so it is constructed on first use, even during static initialisation.
    static KMApplicationCommands::Handlers handlers;
    return handlers;
}

const KVSeamDeclaration kApplicationCommandsSeam("app.KMApplicationCommands",
                                                 &KMApplicationCommands::IsFilled);

}  // namespace

namespace KMApplicationCommands {

Handlers Install(Handlers handlers) {
    // Passing the returned set back to Install restores the earlier handlers.
    return std::exchange(Installed(), std::move(handlers));
}

bool IsFilled() {
    const Handlers& handlers = Installed();
    return handlers.perform && handlers.update && handlers.showNavigatorTab && handlers.openPath &&
           handlers.isCommandLineConversion;
}

void Perform(std::int32_t commandID) {
    if (const auto& perform = Installed().perform) perform(commandID);
}

void Update(KVCommandUIObject& command) {
    if (const auto& update = Installed().update) update(command);
}

void ShowNavigatorTab(std::int32_t tab) {
    if (const auto& show = Installed().showNavigatorTab) show(tab);
}

void OpenPath(const std::string& path) {
    if (const auto& open = Installed().openPath) open(path);
}

bool IsCommandLineConversion() {
    const auto& converting = Installed().isCommandLineConversion;
    return converting && converting();
}

}  // namespace KMApplicationCommands
