/*
 * Turns a command id and an item title into a command object. MakeCommand is the static way in: it
 * finds the installed factory and calls the virtual CreateCommand, so a platform's override takes
 * part. Titles that stand for numbers are parsed here, except the size, which its command parses
 * when it runs.
 */
#include "FolioText/Commands/KVFolioCommandFactory.h"

#include "Common/Core/KVSeams.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Commands/KVFolioCommand.h"
#include "FolioText/Commands/KVNotHandledCommand.h"
#include "FolioText/Display/KVScalingMenuCommand.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Display/KVZoomSteps.h"

std::unique_ptr<KVCommandImp> KVFolioCommandFactory::CreateCommand(int commandID, const Window& window,
                                                                   const std::string& title) {
    switch (commandID) {
        case kZoomCommand:
            // Without a display the case breaks out of the switch and ends in the not-handled
            // command, as the text cases do without a text.
            if (window.display)
                return std::make_unique<KVScalingMenuCommand>(*window.display, GetZoomLevelForTitle(title));
            break;
        case kFontCommand:
            if (window.text) return std::make_unique<KVFontMenuCommand>(window.text, title);
            break;
        case kSizeCommand:
            if (window.text) return std::make_unique<KVFontSizeMenuCommand>(window.text, title);
            break;
        case kSpaceBeforeCommand:
            // The count is passed on unchecked; SetSpaceBefore refuses one outside its range at
            // execution.
            if (window.text)
                return std::make_unique<KVSpaceBeforeMenuCommand>(window.text, KVString(title).ToInt());
            break;
        default:
            break;
    }
    return std::make_unique<KVNotHandledCommand>();
}

KVCommand KVFolioCommandFactory::MakeCommand(int commandID, const Window& window, const std::string& title) {
    KVFolioCommandFactory* factory = TryGetInstance();
    if (!factory) return KVCommand();
    // The shared pointer takes over the unique one, so copies of the handle can share the command.
    return KVCommand(std::shared_ptr<KVCommandImp>(factory->CreateCommand(commandID, window, title)));
}

int KVFolioCommandFactory::GetZoomLevelForTitle(const std::string& title) {
    return KVZoomSteps::PercentToLevel(KVString(title).ToInt());
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kFolioCommandFactorySeam("FolioText.KVFolioCommandFactory",
                                                 &KVFolioCommandFactory::IsFilled);

}  // namespace
