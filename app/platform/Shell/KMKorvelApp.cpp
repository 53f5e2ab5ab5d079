/*
 * Carries the application object from launch to teardown and serves requests to open, make and
 * replace documents. Launch and OnApplicationDidFinishLaunching may come in either order;
 * mLaunchDone and mReopenPending let the later one call FinishLaunchHandshake. A command-line
 * export or conversion ends in QuitWithStatus, whose failure status waits in mExitCode until the
 * event loop has ended. Files go to the shared KMDocumentController, while untitled documents come
 * from mDocuments. SetArguments has to precede the launch, because the files, the export and the
 * conversion are all read from mArguments.
 */
#include "app/platform/Shell/KMKorvelApp.h"

#include <algorithm>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferences.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/Shell/KVFindDialog.h"
#include "app/Shell/KVLaunchFiles.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMOpenPanel.h"
#include "app/platform/Find/KMFindDialog.h"
#include "app/platform/Shell/KMCommandLineExport.h"
#include "app/platform/Shell/KMKorvelApplication.h"
#include "app/platform/Shell/KMLaunchDocuments.h"
#include "app/platform/Shell/KMLegacyConversion.h"
#include "app/platform/Shell/KMSpellingSetup.h"
#include "app/platform/Speech/KMSpeechControlDialog.h"
#include "platform/Document/KMDocument.h"

namespace {

// Shared by the whole process and changed without a lock, which holds only while documents are
// opened and made on the main thread.
int gNestingCount = 0;

// Counts one document operation under way for its scope; never below 0.
class NestingScope {
public:
    NestingScope() { ++gNestingCount; }
    ~NestingScope() { gNestingCount = std::max(0, gNestingCount - 1); }
    // A copy would be counted once on entry and twice on exit, so copying is ruled out.
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;
};

}  // namespace

// The display manager and the other parts the application object uses are the program's
// assembly's (KMApplicationParts), installed with the Qt application.
KMKorvelApp::KMKorvelApp(std::unique_ptr<KMLaunchDocuments> documents) : mDocuments(std::move(documents)) {}

KMKorvelApp::~KMKorvelApp() {
    // The windows and their texts go while the services they use still run.
    if (mDocuments) mDocuments->CloseAll();
    // Reset here, not left to the member's own destruction, which would come after Terminate
    // below.
    mDocuments.reset();
    // The speech window's reader goes before the services stop, the speech engine among them.
    KMSpeechControlDialog::Close();
    Terminate();
    // The dictionary the launch installed goes with the application.
    if (mSpellingInstalled)
        KMSpellingSetup::Uninstall(mProcessEndsAfterQuit ? KMSpellingSetup::Release::kLeftToProcessEnd
                                                         : KMSpellingSetup::Release::kDestroyed);
    // Pairs with the start in Launch; an object that was never launched skips the stop.
    if (mEngineGuard.IsStarted()) {
        mEngineGuard.Stop();
        mEngineGuard.SetStarted(false);
    }
    SetFindDialog(nullptr);
}

KMKorvelApp* KMKorvelApp::GetInstance() {
    return dynamic_cast<KMKorvelApp*>(KVKorvelApp::GetKorvelApp());
}

// If this runs first, it leaves mLaunchDone set and the later OnApplicationDidFinishLaunching
// finishes the handshake. If that call came first, it only set mReopenPending, and the last line
// here finishes instead.
void KMKorvelApp::Launch() {
    if (!mEngineGuard.IsStarted()) {
        mEngineGuard.SetStarted(true);
        mEngineGuard.Start();
    }
    Start();
    // Without the system's dictionary, spelling stays off.
    mSpellingInstalled = KMSpellingSetup::InstallSystemDictionary();
    SetFindDialog(CreateFindDialog());
    RunFirstLaunchSteps();
    mLaunching = false;
    DidFinishLaunching();
    // Set only after DidFinishLaunching has returned: a handshake call arriving during it is
    // recorded as pending and picked up on the next line.
    mLaunchDone = true;
    if (mReopenPending) FinishLaunchHandshake();
}

void KMKorvelApp::ApplicationDidFinishLaunching() {
    // A headless export opens its file itself, makes no untitled script and quits when done.
    if (ExportFromCommandLine()) return;
    // The files come before the test below, so one that opened suppresses the handshake from here,
    // and with it both the workspace reopen and the legacy conversion. If none opened, the launch
    // goes on as without files.
    OpenLaunchFiles();
    if (!HasOpenDocuments()) OnApplicationDidFinishLaunching();
}

void KMKorvelApp::OnApplicationDidFinishLaunching() {
    if (mLaunchDone) {
        FinishLaunchHandshake();
    } else {
        mReopenPending = true;
    }
}

void KMKorvelApp::FinishLaunchHandshake() {
    if (mHandshakeDone) return;
    // Marked done before the work starts, so a call that comes back in while a document is being
    // made returns at once.
    mHandshakeDone = true;
    mReopenPending = false;
    ReopenOrCreateDocument();
    mLaunching = false;
    ConvertLegacyFolder();
}

void KMKorvelApp::ConvertLegacyFolder() {
    KMLegacyConversion::Hooks hooks;
    hooks.begin = [this] { SetCommandLineConversion(true); };
    hooks.finish = [this](int status) { QuitWithStatus(status); };
    // Held in a member because the conversion may outlast this call; its hooks keep a bare pointer
    // to this object, which owns it. It is dropped at once when the arguments ask for none.
    mConversion = std::make_unique<KMLegacyConversion>(std::move(hooks));
    if (mConversion->Begin(mArguments) == KMLegacyConversion::Outcome::kNotAsked) mConversion.reset();
}

bool KMKorvelApp::IsCommandLineExport() const {
    // Worked out from the arguments on each call, so the answer is the same before, during and
    // after the export itself.
    return KMCommandLineExport::IsAsked(mArguments);
}

void KMKorvelApp::ShowNavigatorIfVisible() {
    if (!IsCommandLineExport()) KVKorvelApp::ShowNavigatorIfVisible();
}

void KMKorvelApp::SaveSessionState() {
    if (!IsCommandLineExport()) KVKorvelApp::SaveSessionState();
}

bool KMKorvelApp::ExportFromCommandLine() {
    KMCommandLineExport::Hooks hooks;
    hooks.finish = [this](int status) { QuitWithStatus(status); };
    mExport = std::make_unique<KMCommandLineExport>(std::move(hooks));
    // Every outcome but kNotAsked counts as handled, so an export that was asked for never falls
    // through to the normal launch.
    if (mExport->Begin(mArguments) != KMCommandLineExport::Outcome::kNotAsked) return true;
    mExport.reset();
    return false;
}

void KMKorvelApp::QuitWithStatus(int status) {
    // A status of 0 leaves an earlier failure code in place. With status 2, mExitCode becomes 2,
    // the loop still ends with 0, and KMKorvelApplication::Run answers 2.
    if (status != 0) SetExitCode(status);
    // The normal quit, which stores the session; without the program's own application (a
    // test's), the event loop just ends.
    if (KMKorvelApplication* application = KMKorvelApplication::GetInstance()) {
        application->RequestQuit();
    } else {
        QCoreApplication::quit();
    }
}

void KMKorvelApp::RunFirstLaunchSteps() {
    KVPreferences preferences;
    // Starts false, so a preference that GetBool leaves unwritten counts as a first run.
    bool didFirstRun = false;
    preferences.GetBool(kDidFirstRunPreference, didFirstRun);
    // The system's search-index helper has no counterpart here; the first run is only recorded.
    if (!didFirstRun) preferences.SetBool(kDidFirstRunPreference, true);
}

void KMKorvelApp::OpenLaunchFiles() {
    if (mLaunchFilesOpened) return;
    mLaunchFilesOpened = true;
    const std::vector<std::string> files = KVLaunchFiles::FromArguments(mArguments);
    if (!files.empty()) KMDocumentController::GetShared().OpenURLs(files);
}

KMDocument* KMKorvelApp::OpenURL(const std::string& path) {
    NestingScope nesting;
    KMNSDocument* document = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
        path, KMDocumentController::Display::kShown);
    auto* korvel = dynamic_cast<KMKorvelDocument*>(document);
    return korvel ? korvel->GetMacDocument() : nullptr;
}

// False also covers an open that was put off behind a running one, since OpenURL answers null then
// too.
bool KMKorvelApp::OpenFileSpec(const KVFileSpec& spec) {
    return OpenURL(spec.GetPath()) != nullptr;
}

KVPlatformDocument* KMKorvelApp::OpenFile(const KVFile& file) {
    return OpenURL(file.GetPath());
}

void KMKorvelApp::RunOpenPanel() {
    const std::vector<std::string> paths =
        KMOpenPanel::Run(KMOpenPanel::Selection::kSingle, GetReadableFileTypes());
    if (paths.empty()) return;
    // Counted only from here, so the time the panel is up does not show in GetNestingCount.
    NestingScope nesting;
    KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(paths.front(),
                                                                    KMDocumentController::Display::kShown);
}

std::vector<std::string> KMKorvelApp::GetReadableFileTypes() {
    return KVDocumentTypes::ReadableFileTypes();
}

int KMKorvelApp::NewDocument() {
    if (!mDocuments) return 0;
    NestingScope nesting;
    return mDocuments->NewDocument() ? 1 : 0;
}

// Goes straight to KMKorvelDocument, so it neither needs mDocuments nor raises the nesting count.
KVPlatformDocument* KMKorvelApp::NewDocumentFromXML(const std::string& xml) {
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithXmlString(xml);
    return document ? document->GetMacDocument() : nullptr;
}

KVPlatformDocument* KMKorvelApp::ReplaceDocumentContents(KVPlatformDocument& document,
                                                         const std::string& xml) {
    KMKorvelDocument* owner = nullptr;
    // The caller holds the platform document, so its owner is found by comparing addresses among
    // the open documents; one that is not open, or not a KMKorvelDocument, gives null and changes
    // nothing.
    for (KMNSDocument* open : KMDocumentController::GetShared().GetDocuments())
        if (open->GetMacDocument() == &document) owner = dynamic_cast<KMKorvelDocument*>(open);
    if (!owner) return nullptr;
    // A guarded pointer, because the replacement may destroy the window; it then reads null and
    // nothing is activated. The activation below also happens when the replacement failed.
    const QPointer<QWidget> active = QApplication::activeWindow();
    const bool replaced = owner->ReplaceWithXmlString(xml);
    if (replaced)
        KVNotificationCenter::GetInstance().PostNotification(KVDisplayMgr::kActiveDocumentChanged, nullptr);
    if (active) active->activateWindow();
    return replaced ? owner->GetMacDocument() : nullptr;
}

bool KMKorvelApp::HasOpenDocuments() const {
    return mDocuments && mDocuments->HasOpenDocuments();
}

int KMKorvelApp::GetNestingCount() {
    return gNestingCount;
}

std::unique_ptr<KVFindDialog> KMKorvelApp::CreateFindDialog() {
    return std::make_unique<KMFindDialog>();
}
