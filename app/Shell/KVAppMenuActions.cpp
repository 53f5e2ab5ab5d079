/*
 * Carries out menu commands by recording usage events, opening links and forwarding to the
 * navigator, the find dialog or command objects. The collaboration part has several stages:
 * DisplayCollabDialog shows the dialog, then hosts or joins, and the start callback puts window
 * work on the main queue. Those callbacks share ownership of the window services, so they do not
 * depend on this object's lifetime.
 */
#include "app/Shell/KVAppMenuActions.h"

#include "Common/App/KVMainQueue.h"
#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Shell/KVAppCommandUpdater.h"
#include "app/Shell/KVFindDialog.h"
#include "app/Shell/KVHelpCommand.h"
#include "app/Shell/KVHelpLinks.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/Shell/KVNavigator.h"
#include "app/Shell/KVTutorialCommand.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "navigator/Window/KVNavigatorCommands.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace {

void Track(const char* event) {
    KVUsageAnalytics::TrackEvent(event, std::string(), std::string());
}

// A service left unset is an empty std::function, and calling that would throw
// std::bad_function_call.
void Call(const std::function<void()>& function) {
    if (function) function();
}

}  // namespace

// Kept behind a shared pointer to const, so queued callbacks can hold the services after this
// object is gone and none of them can swap a function.
KVAppMenuActions::KVAppMenuActions(WindowServices services)
    : mServices(std::make_shared<const WindowServices>(std::move(services))) {}

void KVAppMenuActions::CustomerSupport() {
    Track("Get Help");
    KVHelpLinks::OpenLink(KVHelpLinks::kCustomerSupport);
}

void KVAppMenuActions::VisitUrlHome() {
    KVHelpLinks::OpenLink(KVHelpLinks::kHomePage);
}

void KVAppMenuActions::VisitUrlLearn() {
    KVHelpLinks::OpenLink(KVHelpLinks::kLearn);
}

void KVAppMenuActions::CheckForUpdates() {
    KVHelpLinks::OpenLink(KVHelpLinks::kCheckForUpdates);
}

void KVAppMenuActions::SubmitFeedback() {
    KVHelpLinks::OpenLink(KVHelpLinks::kFeedback);
}

void KVAppMenuActions::ShowHelp() {
    KVHelpCommand().Execute();
}

void KVAppMenuActions::OpenTutorial(std::int32_t id) {
    KVTutorialCommand(id).Execute();
}

// The platform's application opens the spelling window after this.
void KVAppMenuActions::SpellcheckDialog() {
    Track("Spelling");
}

void KVAppMenuActions::ToggleNavigator() {
    Track("Show Navigator");
    KVNavigator& navigator = KVNavigator::GetNavigator();
    if (navigator.IsWindowVisible()) {
        navigator.HideWindow();
    } else {
        navigator.ShowWindow();
    }
}

// An index outside the tab range shows or hides the whole window instead, so the final test is
// needed: the window may just have been hidden, and a hidden one is not brought forward.
void KVAppMenuActions::ShowNavTabAtIndex(std::int32_t index) {
    KVNavigator& navigator = KVNavigator::GetNavigator();
    if (index >= KVNavigator::kScenesTab && index <= KVNavigator::kTagsTab) {
        navigator.ShowTab(static_cast<KVNavigator::Tab>(index));
    } else if (navigator.IsWindowVisible()) {
        navigator.HideWindow();
    } else {
        navigator.ShowWindow();
    }
    if (navigator.IsWindowVisible()) navigator.BringToFront();
}

// Unlike in ShowNavTabAtIndex, an out-of-range tag does nothing here rather than toggling the
// window.
void KVAppMenuActions::ShowNavigatorTab(std::int32_t tag) {
    if (tag >= KVNavigator::kScenesTab && tag <= KVNavigator::kTagsTab) ShowNavTabAtIndex(tag);
}

// The id picks a command object; an unknown id returns before anything runs, so false means the
// navigator was left alone.
bool KVAppMenuActions::RunNavigatorTabCommand(std::int32_t commandID) {
    std::unique_ptr<KVShowPaletteTabCommand> command;
    switch (commandID) {
        case KVAppCommandUpdater::kShowScenesNavigator:
            command = std::make_unique<KVShowSceneNavigatorCommand>();
            break;
        case KVAppCommandUpdater::kShowScriptNotesNavigator:
            command = std::make_unique<KVShowNoteNavigatorCommand>();
            break;
        case KVAppCommandUpdater::kShowCharactersNavigator:
            command = std::make_unique<KVShowCharacterNavigatorCommand>();
            break;
        case KVAppCommandUpdater::kShowTagsNavigator:
            command = std::make_unique<KVShowTagsNavigatorCommand>();
            break;
        default:
            return false;
    }
    command->Execute();
    KVNavigator::GetNavigator().BringToFront();
    return true;
}

void KVAppMenuActions::NewDocument() {
    Track("New");
    if (KVKorvelApp* app = KVKorvelApp::GetKorvelApp()) app->NewDocument();
}

void KVAppMenuActions::NewFromTemplate(const std::function<bool()>& runDialog) {
    Track("New From Template");
    if (runDialog) {
        // The dialog's answer is dropped: once a dialog is supplied, declining it does not fall
        // back to a plain new document.
        runDialog();
        return;
    }
    if (KVKorvelApp* app = KVKorvelApp::GetKorvelApp()) app->NewDocument();
}

void KVAppMenuActions::RegisterScript() {
    Track("Register script");
    KVHelpLinks::OpenLink(KVHelpLinks::kRegisterScript);
}

void KVAppMenuActions::FindNext() {
    KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
    if (KVFindDialog* dialog = app ? app->GetFindDialog() : nullptr) dialog->FindNext();
}

void KVAppMenuActions::FindPrevious() {
    KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
    if (KVFindDialog* dialog = app ? app->GetFindDialog() : nullptr) dialog->FindPrevious();
}

void KVAppMenuActions::StartDictation() {
    KVUsageAnalytics::TrackEvent("DictationOn", "SpeechtoText", std::string());
    KVNotificationCenter::GetInstance().PostNotification(kDictationModeChanged);
}

void KVAppMenuActions::StopDictation() {
    KVUsageAnalytics::TrackEvent("DictationOff", "SpeechtoText", std::string());
    KVNotificationCenter::GetInstance().PostNotification(kDictationModeChanged);
}

void KVAppMenuActions::DisplayCollabDialog() {
    KVCollabFactory& factory = KVCollabFactory::GetInstance();
    // The dialog does not open while a session is active, so a second one cannot be started from
    // here.
    if (factory.IsSessionActive()) return;
    KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
    if (!app) return;
    const auto openFile = [](const KVFileSpec& file) {
        if (KVApp* current = KVApp::GetApp()) current->OpenWorkspaceEntry(file);
    };
    if (!app->GetCollabController()->ShowSessionDialog(openFile)) return;
    // Read only after the dialog was accepted; the flag then decides between the two roles.
    if (KVCollabFactory::HostingFlag().load()) {
        HostSession();
    } else {
        JoinSession();
    }
}

// A guest's session fills the front script when it is new and empty (the untitled script the
// program opens with), so that the host's script shows in its window once the guest is let in.
std::shared_ptr<KVDocument> KVAppMenuActions::EmptyFrontScript() {
    KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
    const std::shared_ptr<KVDocument> front = app ? app->GetActiveDocument() : nullptr;
    auto* script = dynamic_cast<KVSPDocument*>(front.get());
    // A length of 0 or 1 still counts as empty, 2 or more does not; a modified script is ruled out
    // even when its text is empty.
    if (!script || script->IsModified() || !script->GetText() || script->GetText()->GetTextLength() > 1)
        return nullptr;
    return front;
}

void KVAppMenuActions::JoinSession() {
    try {
        const std::shared_ptr<KVDocument> document = EmptyFrontScript();
        // Without a reusable script both document and window stay null, and the session is started
        // with neither.
        KVWindow* window = document && mServices->findWindow ? mServices->findWindow(*document) : nullptr;
        // Expects the application to exist, as DisplayCollabDialog has checked. The callback owns
        // a share of the services and does not capture this object.
        KVKorvelApp::GetKorvelApp()->GetCollabController()->StartSession(
            false, window, document, false, [services = mServices] { QueueWindowsNeedUpdate(services); });
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        KVDialogUtils::Alert(kSessionInProgressMessage, std::string());
    }
}

void KVAppMenuActions::HostSession() {
    KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
    const std::shared_ptr<KVCollabController> controller = app->GetCollabController();
    const std::shared_ptr<KVDocument> document = app->GetActiveDocument();
    // A refusal undoes the attempt before the alert: the session is ended and the hosting flag
    // cleared, so the flag is not left set while the message shows.
    if (!document || !controller->CanShareDocument(*document)) {
        controller->EndSession(false, true);
        KVCollabFactory::HostingFlag().store(false);
        KVDialogUtils::Alert(kNotAScriptMessage, kNotAScriptInformative);
        return;
    }
    KVWindow* window = mServices->findWindow && document ? mServices->findWindow(*document) : nullptr;
    // The callback may come from the session's connection thread: it touches nothing itself.
    const std::weak_ptr<KVCollabController> weakController = controller;
    auto started = [services = mServices, weakController, document] {
        // Locking gives null once the controller is gone; the host window is then not set up, but
        // the window update is still queued.
        const std::shared_ptr<KVCollabController> running = weakController.lock();
        if (running && running->IsSessionActive()) {
            // The captured shared pointers keep services and document alive until the main queue
            // gets to this.
            KVRunOnMainQueueAsync([services, document] { SetUpHostWindow(*services, document); });
        }
        QueueWindowsNeedUpdate(services);
    };
    try {
        controller->StartSession(true, window, document, false, started);
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        KVDialogUtils::Alert(kSessionInProgressMessage, std::string());
    }
}

void KVAppMenuActions::SetUpHostWindow(const WindowServices& services,
                                       const std::shared_ptr<KVDocument>& document) {
    Call(services.unsplitFrontScriptWindow);
    // Looked up after the split is undone, not carried over from HostSession, so the answer
    // reflects the windows as they are now.
    KVWindow* window = services.findWindow && document ? services.findWindow(*document) : nullptr;
    if (const std::shared_ptr<KVCollabController> controller =
            KVCollabFactory::GetInstance().PeekController())
        controller->SetLocalParticipantWindow(window);
}

void KVAppMenuActions::QueueWindowsNeedUpdate(const SharedServices& services) {
    // Only queues: windowsNeedUpdate itself runs on the main queue, even when a session callback
    // gets here from another thread.
    KVRunOnMainQueueAsync([services] { Call(services->windowsNeedUpdate); });
}
