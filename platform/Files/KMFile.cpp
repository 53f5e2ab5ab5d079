/*
 * Answers questions about one file by building its path afresh from folder and name, then asking
 * the file system. An empty folder specification yields an empty path, which StatOf and Open
 * reject. The object owns at most one descriptor: Open closes the previous one first, and the
 * destructor closes the last. Copying works on paths and leaves that descriptor alone.
 */
#include "platform/Files/KMFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "Common/Files/KVFileKindTable.h"
#include "Common/Files/KVFileSpec.h"

namespace fs = std::filesystem;

namespace {

bool StatOf(const std::string& path, struct stat& info) {
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

// Copies `from` over an existing `to` through a temporary file beside it, so that a failed copy
// leaves the old target untouched.
bool ReplaceByCopy(const fs::path& from, const fs::path& to) {
    fs::path temporary = to;
    // The name extends the target's own, so both lie in one folder and the rename stays within one
    // file system. For process 4321, "a.txt" is copied through "a.txt.kvcopy-4321".
    temporary += ".kvcopy-" + std::to_string(::getpid());
    std::error_code error;
    if (!fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error)) {
        fs::remove(temporary, error);
        return false;
    }
    // The rename swaps the finished copy in as one step; if the target is a link, the link itself
    // is replaced, not the file it points to.
    fs::rename(temporary, to, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace

KMFile::KMFile(KVDirectorySpec directory, std::string name)
    : mDirectory(std::move(directory)), mName(std::move(name)) {}

KMFile::~KMFile() {
    Close();
}

std::string KMFile::GetPath() const {
    if (mDirectory.IsEmpty()) return std::string();
    return mDirectory.GetPath() + mName;
}

int KMFile::GetFileType() const {
    return KVFileKindTable::Get().GetKindOfPath(GetPath());
}

bool KMFile::Exists() const {
    struct stat info {};
    return StatOf(GetPath(), info) && !S_ISDIR(info.st_mode);
}

bool KMFile::CopyTo(const KVFileSpec& target, bool replace) const {
    if (!target.GetDirectorySpec().Exists() || !Exists()) return false;
    const fs::path from(GetPath());
    const fs::path to(target.GetDirectorySpec().GetPath() + target.GetFileName());
    std::error_code error;
    if (fs::equivalent(from, to, error)) return false;  // never copy a file onto itself
    // Checks the link itself, so a dangling link also counts as an existing target and needs
    // `replace`.
    if (fs::exists(fs::symlink_status(to, error))) {
        if (!replace || fs::is_directory(to, error)) return false;
        return ReplaceByCopy(from, to);
    }
    return fs::copy_file(from, to, fs::copy_options::none, error) && !error;
}

std::string KMFile::GetModificationDate() const {
    return GetModificationDate("yyyy-MM-dd HH:mm:ss");
}

std::string KMFile::GetModificationDate(const std::string& format) const {
    struct stat info {};
    if (!StatOf(GetPath(), info)) return std::string();
    // UTC and the C locale keep the text independent of the machine's time zone and language;
    // fractions of a second are dropped.
    const QDateTime time = QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec, QTimeZone::utc());
    const QString pattern = QString::fromStdString(format.empty() ? "MM-dd-yyyy" : format);
    return QLocale::c().toString(time, pattern).toStdString();
}

int KMFile::Open(KVFileAccess access) {
    Close();
    const std::string path = GetPath();
    if (path.empty()) return ENOENT;
    // Write access also allows reading and does not truncate: existing content stays until it is
    // overwritten.
    const int flags = access == KVFileAccess::kWrite ? (O_RDWR | O_CREAT) : O_RDONLY;
    mDescriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    return mDescriptor < 0 ? errno : 0;
}

void KMFile::Close() {
    if (mDescriptor >= 0) ::close(mDescriptor);
    mDescriptor = -1;
}

// Device and inode identify the file, so hard links and symbolic links to it compare equal. When
// either file cannot be examined the path texts decide, and an empty path equals nothing.
bool KMFile::IsEqual(const KVFileImp& other) const {
    struct stat mine {};
    struct stat theirs {};
    if (StatOf(GetPath(), mine) && StatOf(other.GetPath(), theirs))
        return mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
    return !GetPath().empty() && GetPath() == other.GetPath();
}
