#pragma once
// KVBackupUtils: the dated copies that every save of a document leaves in the backup folder, and
// the three preferences they follow. StSuspendBackups keeps backups from being made for a scope.

#include <ctime>
#include <functional>
#include <string>

#include "Common/Files/KVDirectorySpec.h"
#include "Common/Files/KVFileSpec.h"

class KVFileSysObj;

// After a save (not a save-to) the document's platform side asks for one backup under the saved
// file's name: a copy named by the local time and that name goes into the backup folder, and the
// oldest backups are deleted so that the folder keeps at most "Backup Maximum Files"; the file of
// an open document (a backup opened from the folder) is never deleted. The preferences are read
// at each use; the only state is the count of open suspensions, which lives in memory and is
// never stored. Main thread only.
namespace KVBackupUtils {

// Numeric string resources of the texts shown.
inline constexpr int kBackupFailedResource = 121;   // the backup could not be written
inline constexpr int kFolderMissingResource = 122;  // "%s": the missing folder's path
inline constexpr int kChooseFolderResource = 125;   // answer: choose another folder
inline constexpr int kSwitchOffResource = 127;      // answer: switch backups off
inline constexpr int kChooserPromptResource = 131;  // prompt of the folder chooser
// The folder inside the application data folder that holds backups by default.
inline constexpr const char* kDefaultFolderName = "Backup";
// The oldest backup's name when there is none: after every time stamp, never a real file.
inline constexpr const char* kNoBackupName = "999999999999.kvx";

// Writes the backup's content (the document as just saved) to the target, complete or not at
// all (the safe save), or throws.
using CopyWriter = std::function<void(const KVFileSpec& target)>;

// Makes one backup of the document whose file is called `fileName` (a last path component)
// unless backups are off or suspended: asks about a missing backup folder, writes the copy
// through the writer, then prunes. Any failure is told to the user (resource 121) and goes no
// further; the document's own save is not affected.
void BackupDocument(const CopyWriter& writeCopy, const std::string& fileName);

// "Backup Active", default true; the stored value, whatever a suspension says.
bool IsBackupActive();
void SetBackupActive(bool active);
// Whether a StSuspendBackups scope is open.
bool IsBackupSuspended();

// "Backup Directory"; the default folder when none is stored.
KVDirectorySpec GetBackupDirectory();
void SetBackupDirectory(const KVDirectorySpec& folder);
// "Backup" inside the application data folder, computed, not created.
KVDirectorySpec GetDefaultBackupDirectory();

// "Backup Maximum Files", default 100: a stored negative value reads as 100 and a value below 1
// as 1, so that a save never deletes the backup it just made.
int GetBackupMaximumFiles();
// Stores the maximum; a negative value is stored as 100, 0 as 1.
void SetBackupMaximumFiles(int maximum);

// The local time (the process's time zone) as "%Y%m%d%H%M%S": 14 digits.
std::string MakeTimestamp(std::time_t when);
// The time stamp, then the file name without its last extension (a name without "." whole),
// then ".kvx".
std::string MakeTimestampedName(const std::string& timestamp, const std::string& fileName);
std::string MakeBackupFileName(const std::string& fileName, std::time_t when);
// The backup of the file at that time in the folder. A name another entry has taken already (two
// documents of the same name saved within one second, a link to nothing) gets " 2", " 3", ...
// before ".kvx".
KVFileSpec MakeBackupFileSpec(const KVDirectorySpec& folder, const std::string& fileName, std::time_t when);

// Whether the entry is a backup file (see KVBackupFolder: the exact form of a backup's name).
bool IsBackupFile(const KVFileSysObj& entry);
// The backup files in the backup folder.
int CountBackupFiles();
bool IsOverBackupLimit();
// The oldest backup in the backup folder; kNoBackupName in that folder when there is none.
KVFileSpec FindOldestBackup();
// Deletes the oldest backup that is no open document's file; false when none was deleted.
bool DeleteOldestBackup();
// Deletes the oldest backups while there are more than the maximum, scanning the folder once and
// passing over the files of open documents; a deletion that fails ends it quietly.
void PruneBackups();

// Asks about the folder (HandleMissingBackupDirectory) when it does not exist.
void EnsureBackupDirectory(const KVDirectorySpec& folder);
// Tells the user that the folder is missing (resource 122) and asks what to do: choose another
// folder (resource 125: the folder chooser, starting in the default folder; a cancel stores the
// default folder, backups staying on) or switch backups off (resource 127: "Backup Active" false
// and the default folder stored). The answer is stored and stays. No folder is created here.
void HandleMissingBackupDirectory(const KVDirectorySpec& folder);

}  // namespace KVBackupUtils

// While it lives no backup is made; "Backup Active" is never touched, so the user's setting (and
// an answer given meanwhile) stands, also when the process ends inside the scope. Scopes nest.
class StSuspendBackups {
public:
    StSuspendBackups();
    ~StSuspendBackups();
    StSuspendBackups(const StSuspendBackups&) = delete;
    StSuspendBackups& operator=(const StSuspendBackups&) = delete;
};
