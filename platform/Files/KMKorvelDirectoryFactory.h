#pragma once
// KMKorvelDirectoryFactory: the well-known folders on Linux.
//
// The program's resources are found relative to its executable: KORVEL_RESOURCES names them when
// set (tests use it); otherwise the folders above the executable's are searched, a few levels up,
// for "resources" (the build tree) or "share/korvel/resources" (an installation) holding "Data".
// The user's folders follow XDG: application support is the user's data folder ($XDG_DATA_HOME,
// normally ~/.local/share), so that the application data folder below it is
// ~/.local/share/Korvel/Korvel 11.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "Common/Files/KVDirectoryFactory.h"

class KMKorvelDirectoryFactory : public KVDirectoryFactory {
public:
    std::unique_ptr<KVDirectorySpecImp> NewDirectorySpecImp(const std::string& path) override;
    std::unique_ptr<KVDirectorySpecImp> NewApplicationDirectoryImp() override;
    std::unique_ptr<KVDirectorySpecImp> NewDataDirectoryImp() override;
    std::unique_ptr<KVDirectorySpecImp> NewTemplatesDirectoryImp() override;
    std::unique_ptr<KVDirectorySpecImp> NewResourcesDirectoryImp() override;
    std::unique_ptr<KVDirectorySpecImp> NewTemporaryDirectoryImp() override;
    std::unique_ptr<KVDirectorySpecImp> NewApplicationSupportDirectoryImp() override;
    std::unique_ptr<KVDirectorySpecImp> NewDocumentsDirectoryImp() override;
    std::unique_ptr<KVDirectorySpecImp> NewSharedDirectoryImp() override;
    std::unique_ptr<KVDirectorySpecImp> NewBundleResourcesDirectoryImp() override;
    std::unique_ptr<KVDirectorySpecImp> NewTutorialDirectoryImp() override;
    std::unique_ptr<KVDirectorySpecImp> NewUserTemplatesDirectoryImp() override;

    // The folder of the running executable.
    static std::string ExecutableFolder();
    // The program's resources folder (see above); a folder that does not exist when none is found.
    static std::string ResourcesFolder();
    // The first of the places (relative to a folder) that `holds` takes, looked for in the start
    // folder and then in each of the kSearchLevels folders above it; empty when none is.
    static std::string FindAbove(const std::string& start, std::initializer_list<const char*> places,
                                 const std::function<bool(const std::filesystem::path&)>& holds);

    static constexpr const char* kResourcesVariable = "KORVEL_RESOURCES";
    static constexpr int kSearchLevels = 4;
};
