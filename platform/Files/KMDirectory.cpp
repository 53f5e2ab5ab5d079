#include "platform/Files/KMDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVFile.h"
#include "platform/Files/KMDirectorySpec.h"
#include "platform/Files/KMFile.h"
#include "platform/Files/detail/KMFlushToDisk.h"
#include "platform/Files/detail/KMReplacedFile.h"

namespace fs = std::filesystem;

namespace {

KVDirectory DirectoryAt(const std::string& path) {
    if (path.empty()) return KVDirectory(std::make_unique<KMDirectory>(KVDirectorySpec()));
    return KVDirectory(
        std::make_unique<KMDirectory>(KVDirectorySpec(std::make_unique<KMDirectorySpec>(path))));
}

[[noreturn]] void ThrowSystemError() {
    throw KVFileException(static_cast<std::int32_t>(errno));
}

// Closes a descriptor at the end of a scope.
class DescriptorCloser {
public:
    explicit DescriptorCloser(int descriptor) : mDescriptor(descriptor) {}
    ~DescriptorCloser() { ::close(mDescriptor); }
    DescriptorCloser(const DescriptorCloser&) = delete;
    DescriptorCloser& operator=(const DescriptorCloser&) = delete;

private:
    int mDescriptor;
};

// Gives `file` the mode of `model` and its owner and group as far as the process may: only root
// gives a file to another user, but an owner may still give it any group of theirs, so a save
// by a member of the file's group keeps the group. The set-id bits stay only with the owner and
// group they were set for. Nothing when `model` is missing. The file is changed through its
// descriptor, never through a link put in its place, and only where it differs: a change of
// mode or owner after the content's flush would need another flush. Answers whether it changed
// anything.
bool TakeModeAndOwner(const std::string& file, const std::string& model) {
    struct stat info {};
    if (::stat(model.c_str(), &info) != 0) {
        if (errno == ENOENT) return false;
        ThrowSystemError();
    }
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) ThrowSystemError();
    const DescriptorCloser closer(descriptor);
    struct stat taken {};
    if (::fstat(descriptor, &taken) != 0) ThrowSystemError();
    bool changed = false;
    if (taken.st_uid != info.st_uid || taken.st_gid != info.st_gid) {
        changed = true;
        if (::fchown(descriptor, info.st_uid, info.st_gid) != 0) {
            if (errno != EPERM) ThrowSystemError();
            if (::fchown(descriptor, static_cast<uid_t>(-1), info.st_gid) != 0 && errno != EPERM)
                ThrowSystemError();
        }
        if (::fstat(descriptor, &taken) != 0) ThrowSystemError();
    }
    mode_t mode = info.st_mode & 07777;
    if (taken.st_uid != info.st_uid) mode &= ~static_cast<mode_t>(S_ISUID);
    if (taken.st_gid != info.st_gid) mode &= ~static_cast<mode_t>(S_ISGID);
    // The mode is set after, as a change of owner may clear bits.
    if (changed || (taken.st_mode & 07777) != mode) {
        changed = true;
        if (::fchmod(descriptor, mode) != 0) ThrowSystemError();
    }
    return changed;
}

}  // namespace

std::string KMDirectory::EntryPath(const std::string& name) const {
    const std::string path = GetPath();
    return path.empty() ? path : path + name;
}

KVFile KMDirectory::CreateFile(const std::string& name, int /*kind: the extension decides*/) {
    const std::string path = EntryPath(name);
    if (!path.empty()) {
        // O_EXCL: an existing file is left as it is.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) ::close(descriptor);
    }
    return KVFile(std::make_unique<KMFile>(GetDirectorySpec(), name));
}

void KMDirectory::ReplaceFile(const std::string& temporaryName, const std::string& name,
                              KVTemporaryContent content) {
    const std::string temporary = EntryPath(temporaryName);
    const std::string target = EntryPath(name);
    if (temporary.empty() || name.empty()) throw KVFileException(static_cast<std::int32_t>(ENOENT));
    // A flush of a file its writer flushed and nothing changed since still waits for the disk's
    // own cache: it is left out then.
    const bool changed = TakeModeAndOwner(temporary, target);
    if (changed || content != KVTemporaryContent::kFlushed) {
        if (const int error = KMFiles::FlushToDisk(temporary, O_RDONLY))
            throw KVFileException(static_cast<std::int32_t>(error));
    }
    // The old file's blocks are freed when this goes, off the saving thread.
    const KMReplacedFile replaced(target);
    if (::rename(temporary.c_str(), target.c_str()) != 0) ThrowSystemError();
    // The file is replaced by now; flushing the folder makes the rename itself durable. Some file
    // systems cannot flush a folder, and the save has happened either way.
    KMFiles::FlushToDisk(GetPath(), O_RDONLY | O_DIRECTORY);
}

bool KMDirectory::DeleteFile(const std::string& name) {
    const std::string path = EntryPath(name);
    if (path.empty() || name.empty()) return false;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(fs::path(path), error);
    if (error || !fs::exists(status) || fs::is_directory(status)) return false;
    return fs::remove(fs::path(path), error) && !error;
}

std::string KMDirectory::GetName() const {
    const std::string path = GetPath();
    if (path.empty()) return path;
    return fs::path(path).parent_path().filename().string();
}

KVDirectory KMDirectory::GetSubdirectory(const std::string& name) const {
    return DirectoryAt(EntryPath(name));
}

KVDirectory KMDirectory::CreateSubdirectory(const std::string& name) {
    const std::string path = EntryPath(name);
    if (path.empty() || name.empty()) return DirectoryAt("");
    std::error_code error;
    fs::create_directory(fs::path(path), error);
    // An existing folder is accepted; anything else that left no folder is a failure.
    if (!fs::is_directory(fs::path(path), error)) return DirectoryAt("");
    return DirectoryAt(path);
}

bool KMDirectory::Exists() const {
    return GetDirectorySpec().Exists();
}
