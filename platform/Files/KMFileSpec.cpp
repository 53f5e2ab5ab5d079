/*
 * Names a file as a folder specification plus a name, splitting a full path into these two when
 * given one. Exists, IsLocked and SetLocked ask the file system anew through GetPath, so no
 * permission state is cached. The lock calls throw KVFileException with errno when the file cannot
 * be reached, whereas Exists answers false.
 */
#include "platform/Files/KMFileSpec.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Common/Core/KVException.h"
#include "platform/Files/KMDirectorySpec.h"
#include "platform/Files/KMLockedMode.h"

namespace fs = std::filesystem;

namespace {

KVDirectorySpec FolderOf(const std::string& path) {
    if (path.empty()) return KVDirectorySpec();
    std::error_code error;
    // Made absolute before the split: a bare "a.txt" has an empty parent path, which would lose
    // the current folder.
    fs::path absolute = fs::absolute(fs::path(path), error);
    if (error) absolute = fs::path(path);
    return KVDirectorySpec(std::make_unique<KMDirectorySpec>(absolute.parent_path().string()));
}

std::string NameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

}  // namespace

KMFileSpec::KMFileSpec(KVDirectorySpec directory, std::string name)
    : mDirectory(std::move(directory)), mName(std::move(name)) {}

KMFileSpec::KMFileSpec(const std::string& path) : KMFileSpec(FolderOf(path), NameOf(path)) {}

std::string KMFileSpec::GetPath() const {
    if (mDirectory.IsEmpty()) return std::string();
    return mDirectory.GetPath() + mName;
}

bool KMFileSpec::Exists() const {
    const std::string path = GetPath();
    if (path.empty()) return false;
    std::error_code error;
    return fs::exists(fs::path(path), error);
}

bool KMFileSpec::IsLocked() const {
    struct stat info {};
    if (::stat(GetPath().c_str(), &info) != 0) throw KVFileException(static_cast<std::int32_t>(errno));
    return KMLockedMode::IsLocked(info.st_mode);
}

void KMFileSpec::SetLocked(bool locked) {
    const std::string path = GetPath();
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) throw KVFileException(static_cast<std::int32_t>(errno));
    // Locking 0664 gives 0444, and unlocking that gives 0644: the group's write permission does
    // not come back.
    const mode_t mode = locked ? (info.st_mode & ~KMLockedMode::kAllWrite) : (info.st_mode | S_IWUSR);
    // The mask drops the file-type bits that stat returns along with the permissions.
    if (::chmod(path.c_str(), mode & 07777) != 0) throw KVFileException(static_cast<std::int32_t>(errno));
}

// Compares path text without resolving links, so two routes to one file differ here.
bool KMFileSpec::IsEqual(const KVFileSpecImp& other) const {
    const std::string path = GetPath();
    return !path.empty() && path == other.GetPath();
}
