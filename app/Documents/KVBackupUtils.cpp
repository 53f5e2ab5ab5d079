#include "app/Documents/KVBackupUtils.h"

#include <array>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/UI/KVChooseDirectoryDialog.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Documents/KVBackupFolder.h"
#include "app/Documents/KVFreeFileName.h"

namespace KVBackupUtils {

namespace {

// Open StSuspendBackups scopes of the process; never stored.
int gSuspensions = 0;

// The resource's text; the given English one where no string resources are installed or the id
// has none, so that a message is never empty.
std::string ResourceText(int id, const char* fallback) {
    try {
        std::string text = KVStringResource(id).GetString();
        if (!text.empty()) return text;
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
    }
    return fallback;
}

// The text with its first "%s" replaced by the argument: the resource is data, so it is never
// used as a printf format.
std::string WithArgument(std::string text, const std::string& argument) {
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

void AlertBackupFailed() {
    KVDialogUtils::Alert(
        ResourceText(kBackupFailedResource, "The backup copy of the document could not be written."),
        std::string(), KVDialogUtils::kAlertKindWarning, KVDialogType::Get(KVDialogType::Role::kFailure));
}

// The backup folder to write into. The default folder is the program's own and is made when it
// is missing; another folder that is missing is asked about, and the answer may name a new one.
KVDirectorySpec PrepareBackupDirectory() {
    KVDirectorySpec folder = GetBackupDirectory();
    if (folder.Exists()) return folder;
    const KVDirectorySpec defaultFolder = GetDefaultBackupDirectory();
    if (!(folder == defaultFolder)) {
        HandleMissingBackupDirectory(folder);
        folder = GetBackupDirectory();
        if (folder.Exists() || !(folder == defaultFolder)) return folder;
    }
    return KVDirectoryFactory::GetAppDataDirectory()
        .CreateSubdirectory(kDefaultFolderName)
        .GetDirectorySpec();
}

// The files of the documents open now.
std::vector<std::filesystem::path> OpenDocumentFiles() {
    std::vector<std::filesystem::path> files;
    for (KVDocument* document : KVDocument::GetDocumentList()) {
        if (!document || document->IsClosed()) continue;
        const KVFileSpec file = document->GetFileSpec();
        if (!file.IsEmpty()) files.emplace_back(file.GetPath());
    }
    return files;
}

// What pruning the folder passes over: the backup named `written` and the file of any open
// document. A backup opened from the backup folder is a document like any other, and saving it
// must not delete it; the file is recognised however its path is spelled or linked.
KVBackupFolder::KeepTest KeepOpenDocuments(const KVDirectorySpec& folder, const std::string& written) {
    namespace fs = std::filesystem;
    return [files = OpenDocumentFiles(), folderPath = fs::path(folder.GetPath()),
            written](const std::string& name) {
        if (!written.empty() && name == written) return true;
        const fs::path candidate = (folderPath / name).lexically_normal();
        for (const fs::path& file : files) {
            std::error_code error;
            if (candidate == file.lexically_normal() || (fs::equivalent(candidate, file, error) && !error))
                return true;
        }
        return false;
    };
}

}  // namespace

void BackupDocument(const CopyWriter& writeCopy, const std::string& fileName) {
    if (!IsBackupActive() || IsBackupSuspended()) return;
    // The copy written below must not start a backup of its own.
    const StSuspendBackups suspended;
    try {
        const KVDirectorySpec folder = PrepareBackupDirectory();
        const KVFileSpec target = MakeBackupFileSpec(folder, fileName, std::time(nullptr));
        writeCopy(target);
        KVBackupFolder(folder).PruneTo(GetBackupMaximumFiles(),
                                       KeepOpenDocuments(folder, target.GetFileName()));
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        AlertBackupFailed();
    }
}

bool IsBackupActive() {
    bool active = true;
    KVPreferences().GetBool(KVPreferenceNames::kBackupActive, active);
    return active;
}

void SetBackupActive(bool active) {
    KVPreferences().SetBool(KVPreferenceNames::kBackupActive, active);
}

bool IsBackupSuspended() {
    return gSuspensions > 0;
}

KVDirectorySpec GetBackupDirectory() {
    KVDirectorySpec folder;
    KVPreferences().GetDirectorySpec(KVPreferenceNames::kBackupDirectory, folder);
    return folder.IsEmpty() ? GetDefaultBackupDirectory() : folder;
}

void SetBackupDirectory(const KVDirectorySpec& folder) {
    KVPreferences().SetDirectorySpec(KVPreferenceNames::kBackupDirectory, folder);
}

KVDirectorySpec GetDefaultBackupDirectory() {
    return KVDirectoryFactory::GetAppDataDirectory().GetSubdirectory(kDefaultFolderName).GetDirectorySpec();
}

int GetBackupMaximumFiles() {
    std::int32_t maximum = KVPreferenceNames::kBackupMaximumFilesDefault;
    KVPreferences().GetInt(KVPreferenceNames::kBackupMaximumFiles, maximum);
    if (maximum < 0) return KVPreferenceNames::kBackupMaximumFilesDefault;
    return maximum < 1 ? 1 : maximum;
}

void SetBackupMaximumFiles(int maximum) {
    if (maximum < 0) maximum = KVPreferenceNames::kBackupMaximumFilesDefault;
    KVPreferences().SetInt(KVPreferenceNames::kBackupMaximumFiles, maximum < 1 ? 1 : maximum);
}

std::string MakeTimestamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 20> buffer{};
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), "%Y%m%d%H%M%S", &local);
    return std::string(buffer.data(), length);
}

std::string MakeTimestampedName(const std::string& timestamp, const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    return timestamp + (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + ".kvx";
}

std::string MakeBackupFileName(const std::string& fileName, std::time_t when) {
    return MakeTimestampedName(MakeTimestamp(when), fileName);
}

KVFileSpec MakeBackupFileSpec(const KVDirectorySpec& folder, const std::string& fileName, std::time_t when) {
    const std::string name = MakeBackupFileName(fileName, when);
    const std::string stem = name.substr(0, name.size() - 4);  // without ".kvx"
    // Any entry holds its name, a link to nothing as well: the backup is never written through one.
    return KVFileSpec(folder, KVFreeFileName::First(stem, "kvx", [&folder](const std::string& candidate) {
                          std::error_code error;
                          return std::filesystem::exists(std::filesystem::symlink_status(
                              KVFileSpec(folder, candidate).GetPath(), error));
                      }));
}

bool IsBackupFile(const KVFileSysObj& entry) {
    return KVBackupFolder::IsBackupFile(entry);
}

int CountBackupFiles() {
    return KVBackupFolder(GetBackupDirectory()).GetCount();
}

bool IsOverBackupLimit() {
    return CountBackupFiles() > GetBackupMaximumFiles();
}

KVFileSpec FindOldestBackup() {
    const KVBackupFolder backups(GetBackupDirectory());
    const std::string name =
        backups.GetNames().empty() ? std::string(kNoBackupName) : backups.GetNames().front();
    return KVFileSpec(backups.GetFolder(), name);
}

bool DeleteOldestBackup() {
    KVBackupFolder backups(GetBackupDirectory());
    const int deleted = backups.PruneTo(backups.GetCount() - 1, KeepOpenDocuments(backups.GetFolder(), {}));
    return deleted == 1;
}

void PruneBackups() {
    const KVDirectorySpec folder = GetBackupDirectory();
    KVBackupFolder(folder).PruneTo(GetBackupMaximumFiles(), KeepOpenDocuments(folder, std::string()));
}

void EnsureBackupDirectory(const KVDirectorySpec& folder) {
    if (!folder.Exists()) HandleMissingBackupDirectory(folder);
}

void HandleMissingBackupDirectory(const KVDirectorySpec& folder) {
    constexpr int kChooseAnswer = 0;
    constexpr int kSwitchOffAnswer = 1;
    const std::string message = WithArgument(
        ResourceText(kFolderMissingResource, "The backup folder \"%s\" cannot be found."), folder.GetPath());
    const int answer = KVDialogUtils::Alert(message, std::string(), KVDialogUtils::kAlertKindWarning,
                                            KVDialogType::Get(KVDialogType::Role::kQuestion), nullptr,
                                            ResourceText(kChooseFolderResource, "Choose Another Folder…"),
                                            ResourceText(kSwitchOffResource, "Switch Backups Off"));
    const KVDirectorySpec defaultFolder = GetDefaultBackupDirectory();
    if (answer == kSwitchOffAnswer) {
        SetBackupActive(false);
        SetBackupDirectory(defaultFolder);
    } else if (answer == kChooseAnswer) {
        KVChooseDirectoryDialog chooser(
            defaultFolder, ResourceText(kChooserPromptResource, "Choose the folder for backups"));
        const bool chosen = chooser.DoModal() == KVChooseDirectoryDialogImp::kConfirmed;
        SetBackupDirectory(chosen ? chooser.GetDirectory().GetDirectorySpec() : defaultFolder);
    }
    // A box that could not be shown answers neither: nothing changes, and the backup into the
    // missing folder fails and is reported.
}

}  // namespace KVBackupUtils

StSuspendBackups::StSuspendBackups() {
    ++KVBackupUtils::gSuspensions;
}

StSuspendBackups::~StSuspendBackups() {
    --KVBackupUtils::gSuspensions;
}
