/*
 * Ties the application object to the services around it. Start brings the services up and copies
 * old user dictionaries, DidFinishLaunching ends that copy phase and shows the navigator, and
 * Shutdown takes down what was installed before the base ends its own services. In between,
 * questions about the front document go to the display manager, and the command veto combines that
 * document with the collaboration session and two fixed id sets. Helpers that may be absent are
 * asked through TryGetInstance and tested for null.
 */
#include "app/Shell/KVKorvelApp.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "Common/Core/KVProductInfo.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Speech/KVTextToSpeechEngine.h"
#include "analytics/KVFeatureObserver.h"
#include "app/Documents/KVAppCommandServices.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/Shell/KVAppFeatureObserver.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVFindDialog.h"
#include "app/Shell/KVNavigator.h"
#include "app/Shell/KVStoryMapCommands.h"
#include "app/Shell/KVWorkspaceHelper.h"
#include "app/Windows/KVDisplayMgr.h"
#include "collab/Session/KVCollabController.h"
#include "collab/Session/KVCollabFactory.h"
#include "collab/Text/KVSPTextCollabCommandDelegate.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "navigator/Window/KVNavigatorPreferences.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "navigator/Window/KVRebuildNavigator.h"

namespace fs = std::filesystem;

namespace {

// Packs four characters into one id, the first in the highest byte: "HtNo" gives 0x48744E6F. The
// array of 5 counts the closing null, so a literal of another length does not compile. Shifting is
// done unsigned to keep the sign bit out of it, and the characters must be ASCII, since a negative
// char would spill into the higher bytes.
constexpr std::int32_t FourCharCode(const char (&code)[5]) {
    return static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(code[0]) << 24) | (static_cast<std::uint32_t>(code[1]) << 16) |
        (static_cast<std::uint32_t>(code[2]) << 8) | static_cast<std::uint32_t>(code[3]));
}

std::set<std::int32_t> MakeRestrictedCommandsA() {
    std::set<std::int32_t> ids{1205,
                               50309,
                               7102,
                               50308,
                               1313,
                               7,
                               7103,
                               1703,
                               1705,
                               1708,
                               1709,
                               1707,
                               50305,
                               50304,
                               50307,
                               50306,
                               1204,
                               2450,
                               2451,
                               1301,
                               1206,
                               1421,
                               1423,
                               1201,
                               1203,
                               2204,
                               2202,
                               2500,
                               2501,
                               2502,
                               2503,
                               2504,
                               2507,
                               2505,
                               2506,
                               5012,
                               32931,
                               32879,
                               2300,
                               2302,
                               2303,
                               -99,
                               1449,
                               FourCharCode("HtNo"),
                               FourCharCode("HtBy")};
    // Both ends count: this adds the twelve ids 1453 to 1464.
    for (std::int32_t id = 1453; id <= 1464; ++id) ids.insert(id);
    return ids;
}

// A boolean preference, or its default when there is none or no preferences store.
bool ReadBoolPreference(const char* key, bool defaultValue) {
    bool value = defaultValue;
    try {
        KVPreferences().GetBool(key, value);
    } catch (const KVAssert&) {
        // A failed assertion goes on to the caller. This handler must stay ahead of the
        // KVException one, which could otherwise swallow it as a missing store.
        throw;
    } catch (const KVException&) {
        // No preferences store: the default applies.
    }
    return value;
}

// Copies `from` to `to` unless `to` exists; false on any failure.
bool CopyWithoutReplacing(const fs::path& from, const fs::path& to) {
    std::error_code error;
    // The answer is false for a folder that already exists, so the error code, not the result,
    // tells a failure.
    fs::create_directories(to.parent_path(), error);
    if (error) return false;
    // With skip_existing an existing target gives false without an error, so false can also mean
    // that there was nothing to do.
    return fs::copy_file(from, to, fs::copy_options::skip_existing, error) && !error;
}

}  // namespace

KVKorvelApp::KVKorvelApp() : mFeatureObserver(KVAppFeatureObserver::Make()) {
    // Runs after the members are made, so the feature observer is created before this object is
    // the current application.
    SetApp(this);
}

KVKorvelApp::~KVKorvelApp() {
    // An application that was not shut down still lets its buffering go before the services.
    KVRebuildNavigator::ReleaseShared();
}

std::shared_ptr<KVDocument> KVKorvelApp::GetActiveDocument() {
    const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    return displays ? displays->GetCurrentDocumentPtr() : nullptr;
}

KVDocument* KVKorvelApp::GetActiveDocumentPtr() {
    // The shared pointer ends with this statement; the plain one stays valid only while another
    // owner keeps the document.
    return GetActiveDocument().get();
}

KVTextDisplay* KVKorvelApp::GetActiveTextDisplay() const {
    const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    return displays ? displays->GetActiveTextDisplay() : nullptr;
}

KVKorvelApp* KVKorvelApp::GetKorvelApp() {
    return dynamic_cast<KVKorvelApp*>(KVApp::GetApp());
}

void KVKorvelApp::Start() {
    StartServices();
    // The switch is cleared only in DidFinishLaunching, so a launch that stops before that leaves
    // it set. Running the copy again does no harm, as existing files are skipped.
    if (IsSupportFileMigrationPending()) MigrateUserDictionaries();
}

void KVKorvelApp::InitializeServices() {
    KVApp::InitializeServices();
    // The script parts, the tagging commands, the story map's commands, the navigator's active
    // pane and the buffered messages are the program's assembly's (KMApplicationParts); the quit
    // takes them back.
    // The one speech engine; a failure to make it leaves speech unavailable.
    try {
        KVTextToSpeechEngine::TryGetInstance();
    } catch (const KVException&) {
    }
}

// The navigator's window goes first, while its pane source and the command services are still
// installed; the base's shutdown comes last, after everything added on top of it is gone.
void KVKorvelApp::Shutdown() {
    KVNavigator::GetNavigator().DeleteWindow();
    KVNavigatorPanes::SetActivePaneSource({});
    KVAppScriptPartsFactory::Uninstall();
    KVAppCommandServices::Uninstall();
    KVStoryMapCommands::Uninstall();
    KVRebuildNavigator::ReleaseShared();
    KVTextToSpeechEngine::Reset();
    KVApp::Shutdown();
}

bool KVKorvelApp::IsSupportFileMigrationPending() {
    return KVAppPrefs::GetInstance().GetCopySupportFiles();
}

void KVKorvelApp::ClearSupportFileMigration() {
    KVAppPrefs::GetInstance().SetCopySupportFiles(false);
}

void KVKorvelApp::DidFinishLaunching() {
    // Cleared whether or not the copy succeeded, so a dictionary that failed to copy is not tried
    // again at the next launch.
    ClearSupportFileMigration();
    ShowNavigatorIfVisible();
}

bool KVKorvelApp::CanTerminate() {
    // Only a controller that exists can hold a session.
    KVCollabFactory* factory = KVCollabFactory::TryGetInstance();
    // Leaving here keeps a quit without a session from reaching GetController.
    if (!factory || !factory->IsSessionActive()) return true;
    return factory->GetController()->ConfirmLeave();
}

std::string KVKorvelApp::GetDefaultFontName() {
    return KVAppFonts::kScreenplayFamily;
}

std::string KVKorvelApp::GetVersion() {
    return KVProductInfo::kVersion;
}

bool KVKorvelApp::IsCommandDisabled(std::int32_t commandID) {
    // The false default means that nothing is vetoed outside a session.
    return IsCollabRestrictedCommand(commandID, false);
}

bool KVKorvelApp::IsCollabRestrictedCommand(std::int32_t commandID, bool defaultAnswer) {
    KVCollabFactory* factory = KVCollabFactory::TryGetInstance();
    if (!factory || !factory->IsSessionDocument(GetActiveDocumentPtr())) return defaultAnswer;
    // During a session the default no longer counts: 1205 is in set A and answers true, while an
    // id in neither set answers false even if the caller passed true.
    return GetRestrictedCommandsA().contains(commandID) || GetRestrictedCommandsB().contains(commandID);
}

const std::set<std::int32_t>& KVKorvelApp::GetRestrictedCommandsA() {
    static const std::set<std::int32_t> ids = MakeRestrictedCommandsA();
    return ids;
}

const std::set<std::int32_t>& KVKorvelApp::GetRestrictedCommandsB() {
    static const std::set<std::int32_t> ids{1440, 1211, 1701, 2400, 2405, 1308};
    return ids;
}

bool KVKorvelApp::OpenFileSpec(const KVFileSpec&) {
    return false;
}

bool KVKorvelApp::ReopenOrCreateDocument() {
    // The preference is tested first, so with it off no file of the workspace is touched. A failed
    // reopening falls through to a new document.
    if (ReadBoolPreference(kWorkspacePreference, true) && ReopenWorkspace()) return true;
    return NewDocument() != 0;
}

bool KVKorvelApp::ReopenWorkspace() {
    KVWorkspaceHelper* helper = KVWorkspaceHelper::TryGetInstance();
    return helper && helper->ReopenWorkspace();
}

void KVKorvelApp::SaveWorkspace() {
    if (KVWorkspaceHelper* helper = KVWorkspaceHelper::TryGetInstance()) helper->SaveWorkspace();
}

void KVKorvelApp::SaveSessionState() {
    SaveWorkspace();
    KVNavigator::GetNavigator().SaveState();
}

void KVKorvelApp::ShowNavigatorIfVisible() {
    if (ReadBoolPreference(KVNavigatorPreferences::kVisible, true)) KVNavigator::GetNavigator().ShowWindow();
}

void KVKorvelApp::SetFindDialog(std::unique_ptr<KVFindDialog> dialog) {
    // The dialog held before is destroyed here, so pointers obtained from GetFindDialog must not
    // outlive this call.
    mFindDialog = std::move(dialog);
}

std::shared_ptr<KVCollabController> KVKorvelApp::GetCollabController() {
    std::shared_ptr<KVCollabController> controller = KVCollabFactory::GetInstance().GetController();
    // The screenplay's side of the session, once per controller.
    if (!controller->GetDelegate())
        controller->SetDelegate(std::make_unique<KVSPTextCollabCommandDelegate>(controller));
    return controller;
}

std::string KVKorvelApp::GetVersionFolder(int majorVersion) {
    try {
        const KVDirectory support = KVDirectoryFactory::GetApplicationSupportDirectory();
        // Only the support folder has to exist. The version's own folder may be absent, which lets
        // the migration name the current folder before it is created.
        if (!support.Exists()) return {};
        const std::string product = kProductName;
        return (fs::path(support.GetPath()) / product / (product + " " + std::to_string(majorVersion)))
            .string();
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        return {};
    }
}

std::string KVKorvelApp::FindOlderVersionFolder() {
    // The newer version wins: if folder 8 exists, 7 is not looked at, even when 8 holds no
    // dictionaries.
    for (int version : {8, 7}) {
        const std::string folder = GetVersionFolder(version);
        std::error_code error;
        if (!folder.empty() && fs::is_directory(folder, error)) return folder;
    }
    return {};
}

// Looks one level deep and keeps the subfolder's name: "Korvel 8/English/User Dictionary.kvdct"
// goes to "Korvel 11/English/User Dictionary.kvdct". It returns early when there is no older
// folder or the current one cannot be named.
void KVKorvelApp::MigrateUserDictionaries() {
    const std::string older = FindOlderVersionFolder();
    const std::string current = GetVersionFolder(kMajorVersion);
    if (older.empty() || current.empty()) return;
    try {
        for (const fs::directory_entry& entry : fs::directory_iterator(older)) {
            // Problems with a single entry land in this code and only skip that entry, whereas a
            // failure of the iteration itself throws and ends the loop.
            std::error_code error;
            if (!entry.is_directory(error)) continue;
            const fs::path dictionary = entry.path() / kUserDictionaryFileName;
            if (!fs::is_regular_file(dictionary, error)) continue;
            // The result is ignored on purpose of the loop: one dictionary that is not copied does
            // not keep the others from being tried.
            CopyWithoutReplacing(dictionary,
                                 fs::path(current) / entry.path().filename() / kUserDictionaryFileName);
        }
    } catch (const fs::filesystem_error&) {
        // An older folder that cannot be read leaves the dictionaries where they are.
    }
}
