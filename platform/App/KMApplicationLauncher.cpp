/*
 * Hands links and files to an opener function after checking them. OpenURL filters by IsValidLink
 * and strict URL parsing; OpenFile acts on CheckFile's verdict, which in turn asks IsLaunchable
 * about permissions, name and content type. Refused files and unparsable links are logged, and the
 * opener's own answer is not used.
 */
#include "platform/App/KMApplicationLauncher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>
#include <QUrl>

#include <utility>

#include "Common/Core/KVLogStream.h"

namespace {

// Kinds whose default handler runs the file as a program, whatever its permissions.
const QStringList& LaunchableSuffixes() {
    static const QStringList suffixes = {"desktop", "appimage", "jar", "exe", "msi",
                                         "bat",     "cmd",      "com", "run"};
    return suffixes;
}

const QStringList& LaunchableMimeTypes() {
    static const QStringList types = {"application/x-desktop",           "application/x-executable",
                                      "application/x-sharedlib",         "application/x-pie-executable",
                                      "application/x-ms-dos-executable", "application/x-msdownload",
                                      "application/x-shellscript",       "application/java-archive"};
    return types;
}

bool HasLaunchableSuffix(const QString& fileName) {
    // QFileInfo takes the suffix after the last dot, without the dot, so "setup.v2.EXE" yields
    // "EXE" and matches "exe" whatever its case.
    return LaunchableSuffixes().contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

constexpr QFile::Permissions kExecutePermissions =
    QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

}  // namespace

KMApplicationLauncher::KMApplicationLauncher()
    : KMApplicationLauncher([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {}

// The opener must not be empty: calling an empty std::function throws std::bad_function_call.
KMApplicationLauncher::KMApplicationLauncher(Opener opener) : mOpener(std::move(opener)) {}

void KMApplicationLauncher::OpenURL(const KVString& url) {
    if (!IsValidLink(url)) return;
    // StrictMode makes Qt reject malformed text instead of repairing it, so the check below sees
    // the link as written.
    const QUrl link(QString::fromUtf8(url.c_str()), QUrl::StrictMode);
    if (!link.isValid()) {
        KVLogStream::Log("Link not opened, it is not a valid URL: " + url.StdString());
        return;
    }
    mOpener(link);
}

void KMApplicationLauncher::OpenFile(const KVString& path) {
    const QString filePath = QString::fromUtf8(path.c_str());
    switch (CheckFile(filePath)) {
        case FileCheck::kMissing:
            KVLogStream::Log("File not opened, it does not exist: " + path.StdString());
            return;
        case FileCheck::kProgram:
            KVLogStream::Log("File not opened, it could start a program: " + path.StdString());
            return;
        case FileCheck::kOpenable:
            break;
    }
    // The path is made absolute first, because a relative one would give a file URL that does not
    // say which folder it starts from.
    mOpener(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()));
}

KMApplicationLauncher::FileCheck KMApplicationLauncher::CheckFile(const QString& path) {
    if (path.isEmpty()) return FileCheck::kMissing;
    const QFileInfo file(path);  // follows symbolic links
    if (!file.exists()) return FileCheck::kMissing;
    // Folders must be answered before IsLaunchable, since they normally carry execute permission
    // and would be taken for programs. A link whose target is gone has already been answered as
    // missing.
    if (file.isDir()) return FileCheck::kOpenable;
    return IsLaunchable(file) ? FileCheck::kProgram : FileCheck::kOpenable;
}

bool KMApplicationLauncher::IsLaunchable(const QFileInfo& file) {
    // One execute bit is enough, whether for owner, current user, group or others.
    if (file.permissions() & kExecutePermissions) return true;
    // The name given and, for a link, the name of the file it leads to.
    if (HasLaunchableSuffix(file.fileName()) || HasLaunchableSuffix(file.canonicalFilePath())) return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file.canonicalFilePath());
    // inherits matches the type itself and types derived from it, so the list need not name every
    // subtype.
    for (const QString& name : LaunchableMimeTypes())
        if (type.inherits(name)) return true;
    return false;
}
