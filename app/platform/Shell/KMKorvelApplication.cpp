/*
 * Runs the Qt event loop between the launch and the teardown, routes application commands and
 * decides when the program may quit. Run queues did-finish-launching through RunStep, which parks
 * an exception in mFailure for Run to rethrow after the loop. RequestQuit and the Quit command
 * both end in QuitAfterDocumentsClose, which closes windows and asks the loop to exit; only then
 * does Run call WillTerminate, which stores the session and deletes the application object.
 * Validation passes through mCommandUpdated, which UpdateCommand sets and
 * ValidateUserInterfaceItem reads.
 */
#include "app/platform/Shell/KMKorvelApplication.h"
#include "app/platform/Dialogs/KMNewDocDialog.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferenceBatch.h"
#include "app/Shell/KVAppCommandUpdater.h"
#include "app/Shell/KVShowHideStoryMapCommand.h"
#include "app/Shell/KVWorkspaceHelper.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Shell/KMAcknowledgmentsWindowController.h"
#include "app/platform/Shell/KMAppDelegate.h"
#include "app/platform/Shell/KMAppPreferencesDialogController.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Shell/KMCustomerSupportDlgController.h"
#include "app/platform/Shell/KMEventFailures.h"
#include "app/platform/Shell/KMKorvelAboutDialog.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelWhatsNewDialog.h"
#include "app/platform/Spelling/KMSpellCheckDialog.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "navigator/Window/KVFloatingPalette.h"
#include "platform/App/KMApp.h"

KMKorvelApplication::ApplicationParts::ApplicationParts() {
    KMApplicationParts::Install();
}

// Members are made in the order of their declaration, not of this list: the parts come first, then
// mValidation, then mMenuActions, whose callback uses mValidation. Qt deletes the validation
// object as a child of this one.
KMKorvelApplication::KMKorvelApplication(int& argc, char** argv)
    : QApplication(argc, argv),
      mValidation(new KMCommandValidation(this)),
      mMenuActions(KVAppMenuActions::WindowServices{
          .findWindow = {},
          .unsplitFrontScriptWindow = {},
          // Menus validate as they show; the toolbars and the windows' pictures now.
          .windowsNeedUpdate =
              [this] {
                  mValidation->RequestRefresh();
                  // update only schedules a repaint for the event loop, so calling this several
                  // times in a row is cheap.
                  for (QWidget* window : QApplication::topLevelWidgets()) window->update();
              },
      }) {
    // Hands out this object only in the body, when all its members have been built.
    mValidation->SetApplicationValidator(this);
    mValidation->MakeWindowsValidation();
}

KMKorvelApplication::~KMKorvelApplication() = default;

KMKorvelApplication* KMKorvelApplication::GetInstance() {
    return dynamic_cast<KMKorvelApplication*>(QCoreApplication::instance());
}

void KMKorvelApplication::SetWillFinishLaunchingHandler(std::function<void()> handler) {
    mWillFinishLaunching = std::move(handler);
}

void KMKorvelApplication::SetDidFinishLaunchingHandler(std::function<void()> handler) {
    mDidFinishLaunching = std::move(handler);
}

void KMKorvelApplication::RunStep(const std::function<void()>& step) {
    try {
        step();
    } catch (...) {
        // Exceptions must not unwind through Qt's event loop: carried to Run, which rethrows.
        mFailure = std::current_exception();
        // Only asks the loop to end with status 1; Run then finds mFailure and rethrows it, so
        // that status is not returned.
        QCoreApplication::exit(1);
    }
}

int KMKorvelApplication::Run() {
    // The exchange empties the member before the call, so the handler runs once. It runs outside
    // RunStep, before the loop, so an exception here leaves Run directly.
    if (std::function<void()> handler = std::exchange(mWillFinishLaunching, nullptr)) {
        handler();
    }
    // A zero timer started before exec fires once the loop is turning, so the launch step can
    // already use posted events and end the loop with exit.
    QTimer::singleShot(0, this, [this] {
        RunStep([this] {
            DidFinishLaunching();
            // Shares one step with DidFinishLaunching, so it is skipped when that throws.
            if (std::function<void()> handler = std::exchange(mDidFinishLaunching, nullptr)) handler();
        });
    });
    const int status = exec();
    // The windows closed at quit go, with their documents, while the services they use still run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Comes before the teardown below, so a failed launch step skips WillTerminate: no session is
    // stored from a half-finished launch.
    if (mFailure) std::rethrow_exception(std::exchange(mFailure, nullptr));
    // The exit code has to be read now, because WillTerminate deletes the application object that
    // holds it.
    KMKorvelApp* app = KMKorvelApp::GetInstance();
    const int exitCode = app ? app->GetExitCode() : 0;
    {
        // What the quit stores (the session, the palettes, the font mappings) is one write.
        const KVPreferenceBatch batch;
        WillTerminate();
    }
    // The loop's own failure wins: loop 0 with exit code 3 gives 3, while loop 1 with exit code 3
    // gives 1.
    return status != 0 ? status : exitCode;
}

KMAppDelegate& KMKorvelApplication::InstallDelegate() {
    // mDelegate is a guarded pointer that turns null if the delegate is deleted, so a later call
    // would make a new one.
    if (!mDelegate) mDelegate = new KMAppDelegate(this);
    return *mDelegate;
}

KMAppDelegate* KMKorvelApplication::GetDelegate() const {
    return mDelegate.data();
}

void KMKorvelApplication::DidFinishLaunching() {
    if (mDelegate) {
        mDelegate->ApplicationDidFinishLaunching();
    } else if (KMKorvelApp* app = KMKorvelApp::GetInstance()) {
        app->ApplicationDidFinishLaunching();
    }
}

// The steps depend on their order: the collaboration session ends while the services exist, the
// session state is saved while the application object exists, and the notifications go out last.
void KMKorvelApplication::WillTerminate() {
    // A collaboration session still running is left: the others hear of it, and no connection
    // outlives the program's services.
    if (const KVCollabFactory* collaboration = KVCollabFactory::PeekInstance())
        if (const std::shared_ptr<KVCollabController> session = collaboration->PeekController())
            if (session->IsSessionActive()) session->EndSession(false, false);
    if (mDelegate) {
        mDelegate->ApplicationWillTerminate();
    } else {
        // Without a delegate its two duties are done here, saving first, since the object that
        // saves is the one deleted next.
        if (KMKorvelApp* app = KMKorvelApp::GetInstance()) app->SaveSessionState();
        KMApp::DeleteApp();
    }
    // Posts deferred while the documents closed are delivered now, with no document left.
    KVNotificationCenter::GetInstance().Perform();
}

bool KMKorvelApplication::CloseDocumentWindows() {
    // The front window first, as the writer sees them.
    std::vector<KMKorvelDocumentWindow*> windows;
    // The active window may be none or of another class; the cast then gives null and the list
    // simply follows Qt's order. With A, B and C open and B active, the order is B, A, C.
    if (auto* front = qobject_cast<KMKorvelDocumentWindow*>(QApplication::activeWindow()))
        windows.push_back(front);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<KMKorvelDocumentWindow*>(widget);
        // The front window turns up again among the top-level widgets; the search keeps it from
        // being listed twice.
        if (window && std::find(windows.begin(), windows.end(), window) == windows.end())
            windows.push_back(window);
    }
    for (KMKorvelDocumentWindow* window : windows) {
        // A hidden window, or one already closing, is passed over and does not count as a refusal.
        if (window->IsClosing() || !window->isVisible()) continue;
        // The window's close asks its document's close question; a refusal stops the quit.
        if (!window->close()) return false;
    }
    return true;
}

void KMKorvelApplication::CloseWindowsButPalettes() {
    // A closing window may delete others: each is closed only while it still exists.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // The list is gathered before anything closes, because closing changes the set of
        // top-level widgets being walked.
        if (widget->isVisible() && !dynamic_cast<KVFloatingPaletteImp*>(widget)) windows.emplace_back(widget);
    }
    for (const QPointer<QWidget>& window : windows) {
        // The result of close is ignored: unlike the document windows, these cannot stop the quit.
        if (window && window->isVisible()) window->close();
    }
}

bool KMKorvelApplication::notify(QObject* receiver, QEvent* event) {
    // Every event of the application passes through here, so an exception is caught at the event
    // that raised it, before it can unwind into Qt. Launch steps catch their own in RunStep first,
    // which is why they end the program and other failures do not.
    return KMEventFailures::Deliver([&] { return QApplication::notify(receiver, event); });
}

bool KMKorvelApplication::RequestQuit() {
    // The order matters: when MayTerminate refuses, no window has been asked to close yet.
    return KMAppDelegate::MayTerminate() && QuitAfterDocumentsClose();
}

void KMKorvelApplication::Terminate() {
    if (!mDelegate) {
        RequestQuit();
        return;
    }
    // The answer comes through the callback, so this returns before the outcome is known; a
    // refusal leaves every window untouched.
    mDelegate->ApplicationShouldTerminate([this](bool mayTerminate) {
        if (mayTerminate) QuitAfterDocumentsClose();
    });
}

bool KMKorvelApplication::QuitAfterDocumentsClose() {
    // The windows close before the workspace is stored: its files are taken now.
    KVWorkspaceHelper* workspace = KVWorkspaceHelper::TryGetInstance();
    // Each BeginQuit is followed by CancelQuit if a window refuses. With three windows and a
    // refusal by the second, the first stays closed, the other two stay open, and the workspace
    // leaves its quitting state.
    if (workspace) workspace->BeginQuit();
    if (!CloseDocumentWindows()) {
        if (workspace) workspace->CancelQuit();
        return false;
    }
    // Placed after the last point where the quit can be refused, so a cancelled quit keeps its
    // usage reporting.
    KMAppDelegate::ShutDownUsageReporting();
    CloseWindowsButPalettes();
    // exit, not quit: Qt's quit closes every window first, the palettes with them, and a palette
    // closed would be stored as hidden.
    QCoreApplication::exit(0);
    // exit only marks the loop to end and returns, so the caller gets its answer before Run goes
    // on to WillTerminate.
    return true;
}

bool KMKorvelApplication::ValidateUserInterfaceItem(QObject* item) {
    // Assumed answered until UpdateCommand says otherwise. If the validation below calls it and
    // KVAppCommandUpdater does not know the command, the flag turns false and the item is disabled
    // even when enabled came back true.
    mCommandUpdated = true;
    // These two are matched by object name and return before any command lookup, so they stay
    // available whatever the state of the documents.
    if (item && (item->objectName() == QLatin1String(kCloseActionName) ||
                 item->objectName() == QLatin1String(kTerminateActionName))) {
        return true;
    }
    const bool enabled = KMCommandUtils::ValidateUserInterfaceItem(item, *this);
    // A command nobody answered for stays unavailable.
    return mCommandUpdated && enabled;
}

void KMKorvelApplication::About() {
    KMKorvelAboutDialog::ShowShared();
}

void KMKorvelApplication::ShowNavigatorTab(const QObject* sender) {
    if (const std::optional<std::int32_t> tag = ChosenNavigatorTabTag(sender))
        mMenuActions.ShowNavigatorTab(*tag);
}

// A null sender fails both casts and gives none. Data that is missing or not a number reads as 0,
// not as none, because that is what QVariant's toInt answers.
std::optional<std::int32_t> KMKorvelApplication::ChosenNavigatorTabTag(const QObject* sender) {
    if (const auto* popUp = qobject_cast<const QComboBox*>(sender)) {
        // Qt reports -1 when nothing is selected; without this test the missing data would read as
        // tag 0.
        if (popUp->currentIndex() < 0) return std::nullopt;
        return popUp->currentData().toInt();
    }
    if (const auto* item = qobject_cast<const QAction*>(sender)) return item->data().toInt();
    return std::nullopt;
}

// Takes the same command ids that UpdateCommand validates and hands each to the menu actions, a
// shared dialog or this object's own methods.
void KMKorvelApplication::PerformCommand(std::int32_t commandID) {
    switch (commandID) {
        case KVAppCommandUpdater::kNewDocument:
            mMenuActions.NewDocument();
            break;
        case KVAppCommandUpdater::kNewFromTemplate:
            // The dialog is passed as a function, so the shared menu action can run it without
            // knowing the platform's class.
            mMenuActions.NewFromTemplate(&KMNewDocDialog::DoNewDocDialog);
            break;
        case KVAppCommandUpdater::kOpenDocument:
            KMDocumentController::GetShared().OpenDocument();
            break;
        case KVAppCommandUpdater::kQuit:
            // Takes the delegate's route where there is one, so the quit may happen after this
            // call has returned.
            Terminate();
            break;
        case KVAppCommandUpdater::kAbout:
            About();
            break;
        case KVAppCommandUpdater::kPreferences:
            // The active window is null when no window of the program has the focus.
            KMAppPreferencesDialogController::DoPreferencesDialog(QApplication::activeWindow());
            break;
        case KVAppCommandUpdater::kSpelling:
            mMenuActions.SpellcheckDialog();
            KMSpellCheckDialog::Open(true);
            break;
        case KVAppCommandUpdater::kVisitHome:
            mMenuActions.VisitUrlHome();
            break;
        case KVAppCommandUpdater::kVisitLearn:
            mMenuActions.VisitUrlLearn();
            break;
        case KVAppCommandUpdater::kWhatsNew:
            KMKorvelWhatsNewDialog::GetShared().Show();
            break;
        case KVAppCommandUpdater::kAcknowledgments:
            KMAcknowledgmentsWindowController::SharedWindowController().Show();
            break;
        case KVAppCommandUpdater::kCheckForUpdates:
            mMenuActions.CheckForUpdates();
            break;
        case KVAppCommandUpdater::kSubmitFeedback:
            mMenuActions.SubmitFeedback();
            break;
        case KVAppCommandUpdater::kShowHideNavigator:
            mMenuActions.ToggleNavigator();
            break;
        case KVAppCommandUpdater::kShowHideStoryMap:
            KVShowHideStoryMapCommand().Execute();
            break;
        case KVAppCommandUpdater::kShowScenesNavigator:
        case KVAppCommandUpdater::kShowScriptNotesNavigator:
        case KVAppCommandUpdater::kShowCharactersNavigator:
        case KVAppCommandUpdater::kShowTagsNavigator:
            // The four tab commands share one call; the id itself tells which tab is meant.
            mMenuActions.RunNavigatorTabCommand(commandID);
            break;
        case KVAppCommandUpdater::kRegisterScript:
            mMenuActions.RegisterScript();
            break;
        case KVAppCommandUpdater::kFindNext:
            mMenuActions.FindNext();
            break;
        case KVAppCommandUpdater::kFindPrevious:
            mMenuActions.FindPrevious();
            break;
        case KVAppCommandUpdater::kCustomerSupportDialog:
            KVUsageAnalytics::TrackEvent("Get Help", std::string(), std::string());
            KMCustomerSupportDlgController::DoCustomerSupportDlg(QApplication::activeWindow());
            break;
        case KVAppCommandUpdater::kTutorialProduction:
        case KVAppCommandUpdater::kTutorialScript:
        case KVAppCommandUpdater::kTutorialShootingScript:
            // As with the tabs, the id selects which tutorial is opened.
            mMenuActions.OpenTutorial(commandID);
            break;
        default:
            break;
    }
}

void KMKorvelApplication::UpdateCommand(KVCommandUIObject& command) {
    // Records whether the updater recognised the command; ValidateUserInterfaceItem reads it right
    // after its validation call.
    mCommandUpdated = KVAppCommandUpdater::Update(command);
}
