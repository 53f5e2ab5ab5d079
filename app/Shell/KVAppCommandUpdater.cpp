/*
 * Answers command validation by switching on the command's tag. Many ids are simply enabled, while
 * the others depend on live state in the find dialog, the spelling engine or the navigator, or
 * pass the question to a command object. In the cases decided here the return value says that the
 * command was recognised, not that it is enabled, so a disabled item still answers true.
 */
#include "app/Shell/KVAppCommandUpdater.h"

#include "Common/Spelling/KVSpellCheckEngine.h"

#include "Common/UI/KVCommandUIObject.h"
#include "app/Shell/KVFindDialog.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/Shell/KVNavigator.h"
#include "app/Shell/KVShowHideStoryMapCommand.h"
#include "app/Shell/KVTutorialCommand.h"

namespace {

bool HasSearchText() {
    KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
    // A missing application or dialog counts as no search text, so the find commands end up
    // disabled.
    KVFindDialog* dialog = app ? app->GetFindDialog() : nullptr;
    return dialog && !dialog->GetSearchText().empty();
}

// A spelling engine is installed (one whose dictionary is damaged too: the window says why).
bool IsSpellCheckEngineInitialized() {
    return KVSpellCheckEngineImp::IsInstalled();
}

}  // namespace

bool KVAppCommandUpdater::Update(KVCommandUIObject& command) {
    switch (command.GetTag()) {
        case kNewDocument:
        case kNewFromTemplate:
        case kOpenDocument:
        case kQuit:
        case kAbout:
        case kVisitHome:
        case kCheckForUpdates:
        case kVisitLearn:
        case kSubmitFeedback:
        case kRegisterScript:
        case kCustomerSupportDialog:
        case kWhatsNew:
        case kAcknowledgments:
        case kPreferences:
        case kShowScenesNavigator:
        case kShowScriptNotesNavigator:
        case kShowCharactersNavigator:
        case kShowTagsNavigator:
            command.SetEnabled(true);
            return true;
        case kFindNext:
        case kFindPrevious:
            command.SetEnabled(HasSearchText());
            return true;
        case kSpelling:
            command.SetEnabled(IsSpellCheckEngineInitialized());
            return true;
        case kShowHideNavigator:
            // The title names what the command would do next, so a visible navigator gets the hide
            // title.
            command.SetTitle(KVNavigator::GetNavigator().IsWindowVisible() ? kHideNavigatorTitle
                                                                           : kShowNavigatorTitle);
            command.SetEnabled(true);
            return true;
        case kTutorialProduction:
        case kTutorialScript:
        case kTutorialShootingScript:
            // The tag selects which tutorial the object stands for; its own answer is passed back.
            return KVTutorialCommand(command.GetTag()).UpdateUI(command);
        case kShowHideStoryMap:
            return KVShowHideStoryMapCommand().UpdateUI(command);
        default:
            return false;
    }
}
