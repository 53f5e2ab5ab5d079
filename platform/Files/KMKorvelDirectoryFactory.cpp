/*
 * Works out the path of each well-known folder and wraps it through At, which answers null for an
 * empty path. The program's own folders derive from ResourcesFolder, evaluated afresh on each
 * call: the environment variable first, then a search upward from the executable, then a fallback
 * path. The user's folders come from Qt's standard locations. Application support is the one
 * folder created here; the others are handed out whether or not they exist.
 */
#include "platform/Files/KMKorvelDirectoryFactory.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Files/KMDirectorySpec.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<KVDirectorySpecImp> At(const fs::path& path) {
    if (path.empty()) return nullptr;
    return std::make_unique<KMDirectorySpec>(path.string());
}

bool HoldsData(const fs::path& resources) {
    // A missing or unreadable candidate counts as holding no data instead of throwing, so the
    // search goes on.
    std::error_code error;
    return fs::is_directory(resources / "Data", error);
}

fs::path DataFolder() {
    return fs::path(KMKorvelDirectoryFactory::ResourcesFolder()) / "Data";
}

}  // namespace

std::string KMKorvelDirectoryFactory::ExecutableFolder() {
    std::error_code error;
    // The kernel's link to the running binary does not depend on how the program was started; the
    // working directory stands in when the link cannot be read.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return fs::current_path(error).string();
    return executable.parent_path().string();
}

std::string KMKorvelDirectoryFactory::FindAbove(const std::string& start,
                                                std::initializer_list<const char*> places,
                                                const std::function<bool(const fs::path&)>& holds) {
    fs::path folder(start);
    // The start folder is level 0, so up to five folders are tried: from /a/b/c/d/e/f these are f,
    // e, d, c and b. All places are tried in one folder before moving up, so a nearer folder wins
    // over an earlier place.
    for (int level = 0; level <= kSearchLevels; ++level) {
        for (const char* place : places)
            if (const fs::path candidate = folder / place; holds(candidate)) return candidate.string();
        // The root is its own parent, so without this check it would be searched again at each
        // remaining level.
        if (!folder.has_parent_path() || folder.parent_path() == folder) break;
        folder = folder.parent_path();
    }
    return {};
}

std::string KMKorvelDirectoryFactory::ResourcesFolder() {
    // A variable that is set but empty counts as unset; any other value is taken as it stands,
    // without looking for "Data" in it.
    if (const char* chosen = std::getenv(kResourcesVariable); chosen && *chosen) return chosen;
    const std::string start = ExecutableFolder();
    const std::string found = FindAbove(start, {"resources", "share/korvel/resources"}, HoldsData);
    return found.empty() ? (fs::path(start) / "resources").string() : found;
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewDirectorySpecImp(const std::string& path) {
    return At(path);
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewApplicationDirectoryImp() {
    return At(ExecutableFolder());
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewDataDirectoryImp() {
    return At(DataFolder());
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewTemplatesDirectoryImp() {
    return At(DataFolder() / "Templates");
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewResourcesDirectoryImp() {
    return At(DataFolder() / "Resources");
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewTutorialDirectoryImp() {
    return At(DataFolder() / "Tutorial");
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewBundleResourcesDirectoryImp() {
    return At(ResourcesFolder());
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewTemporaryDirectoryImp() {
    std::error_code error;
    // This fails when TMPDIR, for example, names a folder that does not exist; /tmp then stands
    // in.
    const fs::path temporary = fs::temp_directory_path(error);
    return At(error ? fs::path("/tmp") : temporary);
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewApplicationSupportDirectoryImp() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) return nullptr;
    // The per-user counterpart of the system's application-support folder is the XDG data home
    // itself; the application data folder below it is "Korvel/Korvel 11".
    const fs::path support = fs::path(data.toStdString());
    std::error_code error;
    fs::create_directories(support, error);  // a failure shows as a folder that does not exist
    return At(support);
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewDocumentsDirectoryImp() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return At(documents.toStdString());
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewSharedDirectoryImp() {
    // The first of the system-wide data folders (normally /usr/local/share).
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // The user's own folder is among these locations and is skipped: from ~/.local/share and
    // /usr/local/share the second is answered.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (folder != own) return At(folder.toStdString());
    return At("/usr/local/share");
}

std::unique_ptr<KVDirectorySpecImp> KMKorvelDirectoryFactory::NewUserTemplatesDirectoryImp() {
    const std::string appData = GetAppDataDirectory().GetPath();
    // Joining "Templates" to an empty path would give a relative folder, resolved against the
    // working directory.
    if (appData.empty()) return nullptr;
    return At(fs::path(appData) / "Templates");
}
