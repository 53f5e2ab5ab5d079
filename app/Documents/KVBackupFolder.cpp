#include "app/Documents/KVBackupFolder.h"

#include <algorithm>
#include <string_view>

#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryIterator.h"
#include "Common/Files/KVFileSysObj.h"

namespace {

constexpr std::size_t kStampLength = 14;
constexpr std::string_view kExtension = ".kvx";

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number written by the digits at [from, from + count) of a text known to be digits there.
int NumberAt(std::string_view text, std::size_t from, std::size_t count) {
    int number = 0;
    for (std::size_t i = from; i < from + count; ++i) number = number * 10 + (text[i] - '0');
    return number;
}

// Whether the 14 digits read as a time "%Y%m%d%H%M%S" could have written (a leap second allowed).
bool IsTimeStamp(std::string_view stamp) {
    if (!std::all_of(stamp.begin(), stamp.end(), IsDigit)) return false;
    const int month = NumberAt(stamp, 4, 2);
    const int day = NumberAt(stamp, 6, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && NumberAt(stamp, 8, 2) <= 23 &&
           NumberAt(stamp, 10, 2) <= 59 && NumberAt(stamp, 12, 2) <= 60;
}

}  // namespace

bool KVBackupFolder::IsBackupName(const std::string& name) {
    if (name.size() < kStampLength + kExtension.size()) return false;
    if (!name.ends_with(kExtension)) return false;
    return IsTimeStamp(std::string_view(name).substr(0, kStampLength));
}

bool KVBackupFolder::IsBackupFile(const KVFileSysObj& entry) {
    return entry.IsFile() && IsBackupName(entry.GetName());
}

KVBackupFolder::KVBackupFolder(const KVDirectorySpec& folder) : mFolder(folder) {
    if (folder.IsEmpty() || !folder.Exists()) return;
    const KVDirectory directory(folder);
    for (KVDirectoryIterator it(directory, KVFileSysObjIterator::Mode::kFlat), end(directory); it != end;
         ++it) {
        if (IsBackupFile(*it)) mNames.push_back(it->GetName());
    }
    // The time stamp leads every name, so comparing it orders by age; a stable sort keeps the
    // folder's order among backups of the same second.
    std::stable_sort(mNames.begin(), mNames.end(), [](const std::string& a, const std::string& b) {
        return a.compare(0, kStampLength, b, 0, kStampLength) < 0;
    });
}

int KVBackupFolder::PruneTo(int maximum, const KeepTest& keep) {
    const int excess = GetCount() - std::max(maximum, 0);
    if (excess <= 0) return 0;
    KVDirectory directory(mFolder);
    std::vector<std::string> left;
    int deleted = 0;
    bool failed = false;
    for (const std::string& name : mNames) {
        if (!failed && deleted < excess && !(keep && keep(name))) {
            if (directory.DeleteFile(name)) {
                ++deleted;
                continue;
            }
            failed = true;
        }
        left.push_back(name);
    }
    mNames = std::move(left);
    return deleted;
}
