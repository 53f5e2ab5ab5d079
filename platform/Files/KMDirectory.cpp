/*
 * Resolves names inside one folder to paths and creates, deletes or opens what is there. EntryPath
 * supplies the joined path and hands on an empty folder specification as an empty string, which
 * the operations test before touching the disk. Subfolders come back as new KVDirectory objects
 * through DirectoryAt, with an empty specification standing for failure. Only BeginReplacing
 * reports a bad request by throwing.
 */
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
#include "platform/Files/detail/KMReplacement.h"

namespace fs = std::filesystem;

namespace {

KVDirectory DirectoryAt(const std::string& path) {
    if (path.empty()) return KVDirectory(std::make_unique<KMDirectory>(KVDirectorySpec()));
    return KVDirectory(
        std::make_unique<KMDirectory>(KVDirectorySpec(std::make_unique<KMDirectorySpec>(path))));
}

}  // namespace

// Joins without a separator, because KMDirectorySpec paths end in one: "/a/" and "b" give "/a/b".
std::string KMDirectory::EntryPath(const std::string& name) const {
    const std::string path = GetPath();
    return path.empty() ? path : path + name;
}

KVFile KMDirectory::CreateFile(const std::string& name, int /*kind: the extension decides*/) {
    const std::string path = EntryPath(name);
    if (!path.empty()) {
        // O_EXCL: an existing file is left as it is.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // The descriptor serves only to create the file, and a failed open goes unreported: the
        // caller gets the KMFile either way.
        if (descriptor >= 0) ::close(descriptor);
    }
    return KVFile(std::make_unique<KMFile>(GetDirectorySpec(), name));
}

std::unique_ptr<KVReplacement> KMDirectory::BeginReplacing(const std::string& temporaryName,
                                                           const std::string& name) {
    if (GetPath().empty() || temporaryName.empty() || name.empty())
        throw KVFileException(static_cast<std::int32_t>(ENOENT));
    return std::make_unique<KMReplacement>(GetPath(), temporaryName, name);
}

bool KMDirectory::DeleteFile(const std::string& name) {
    const std::string path = EntryPath(name);
    if (path.empty() || name.empty()) return false;
    std::error_code error;
    // Looks at a link itself, not its target, so a dangling link or a link to a folder can be
    // deleted while a real folder is refused.
    const fs::file_status status = fs::symlink_status(fs::path(path), error);
    if (error || !fs::exists(status) || fs::is_directory(status)) return false;
    return fs::remove(fs::path(path), error) && !error;
}

std::string KMDirectory::GetName() const {
    const std::string path = GetPath();
    if (path.empty()) return path;
    // The trailing separator makes filename() empty, so parent_path() strips it first: "/a/b/"
    // becomes "/a/b", then "b". The root gives "".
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
