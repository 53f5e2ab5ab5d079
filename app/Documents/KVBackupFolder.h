#pragma once
// KVBackupFolder: the dated document backups that one folder holds, found by one scan.

#include <functional>
#include <string>
#include <vector>

#include "Common/Files/KVDirectorySpec.h"

class KVFileSysObj;

// Lists the backups of a folder once, oldest first, and deletes the oldest of them. Only files
// named exactly as the program names backups count: a 14-digit local time that reads as a date
// and time (year, month, day, hour, minute, second), then the document's name, then ".kvx".
// Every other entry (the user's own files, folders, names that merely start with digits) is
// never counted and never deleted, so a backup folder shared with other files loses none of
// them. Age is the time stamp's order; backups of the same second keep the folder's order.
class KVBackupFolder {
public:
    // Scans the folder (flat); a folder that does not exist holds no backups.
    explicit KVBackupFolder(const KVDirectorySpec& folder);

    // Whether the last path component has the exact form of a backup's name.
    static bool IsBackupName(const std::string& name);
    // Whether the entry is a file (not a folder) with a backup's name.
    static bool IsBackupFile(const KVFileSysObj& entry);

    const KVDirectorySpec& GetFolder() const { return mFolder; }
    int GetCount() const { return static_cast<int>(mNames.size()); }
    // The backups' names, oldest first.
    const std::vector<std::string>& GetNames() const { return mNames; }

    // Whether the backup of that name must stay (the one just written, the file of an open
    // document).
    using KeepTest = std::function<bool(const std::string& name)>;

    // Deletes the oldest backups until at most `maximum` are left, passing over those `keep`
    // answers true for (none without a test). Stops at the first deletion that fails, leaving
    // the rest. Answers how many were deleted.
    int PruneTo(int maximum, const KeepTest& keep = KeepTest());

private:
    KVDirectorySpec mFolder;
    std::vector<std::string> mNames;
};
