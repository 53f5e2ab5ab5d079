#pragma once
// KVDirectoryFactory: the replaceable singleton that knows the well-known folders of the
// installation (the program's folder, its resources and the data below them) and of the user
// (application data, documents, temporary and shared folders). The platform layer installs its
// factory at start-up. Each virtual operation answers a new platform folder name owned by the
// caller (null: the folder is not known on this platform); the static operations wrap the
// answers in KVDirectorySpec and KVDirectory values.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectorySpec.h"

class KVDirectorySpecImp;

class KVDirectoryFactory : public KVAbstractSingleton<KVDirectoryFactory> {
public:
    ~KVDirectoryFactory() override = default;

    // ---- the platform's answers -------------------------------------------------------------
    // The folder at a path.
    virtual std::unique_ptr<KVDirectorySpecImp> NewDirectorySpecImp(const std::string& path) = 0;
    // The folder that holds the program's executable.
    virtual std::unique_ptr<KVDirectorySpecImp> NewApplicationDirectoryImp() = 0;
    // "Data" inside the program's resources.
    virtual std::unique_ptr<KVDirectorySpecImp> NewDataDirectoryImp() = 0;
    // "Templates" inside the "Data" folder.
    virtual std::unique_ptr<KVDirectorySpecImp> NewTemplatesDirectoryImp() = 0;
    // "Resources" inside the "Data" folder (the string files).
    virtual std::unique_ptr<KVDirectorySpecImp> NewResourcesDirectoryImp() = 0;
    // The system's temporary folder.
    virtual std::unique_ptr<KVDirectorySpecImp> NewTemporaryDirectoryImp() = 0;
    // The user's folder for application data, created when missing.
    virtual std::unique_ptr<KVDirectorySpecImp> NewApplicationSupportDirectoryImp() = 0;
    // The user's documents folder.
    virtual std::unique_ptr<KVDirectorySpecImp> NewDocumentsDirectoryImp() = 0;
    // A folder shared by the users of the machine.
    virtual std::unique_ptr<KVDirectorySpecImp> NewSharedDirectoryImp() = 0;
    // The program's resources folder.
    virtual std::unique_ptr<KVDirectorySpecImp> NewBundleResourcesDirectoryImp() = 0;
    // "Tutorial" inside the "Data" folder.
    virtual std::unique_ptr<KVDirectorySpecImp> NewTutorialDirectoryImp() = 0;
    // The folder of the user's own templates, inside the application data folder.
    virtual std::unique_ptr<KVDirectorySpecImp> NewUserTemplatesDirectoryImp() = 0;

    // ---- accessors (through the installed factory) --------------------------------------------
    static KVDirectorySpec GetDirectorySpec(const std::string& path);
    static KVDirectory GetDirectory(const std::string& path);
    static KVDirectorySpec GetApplicationDirectorySpec();
    static KVDirectory GetApplicationDirectory();
    static KVDirectorySpec GetDataDirectorySpec();
    static KVDirectory GetDataDirectory();
    static KVDirectorySpec GetTemplatesDirectorySpec();
    static KVDirectory GetTemplatesDirectory();
    static KVDirectorySpec GetResourcesDirectorySpec();
    static KVDirectory GetResourcesDirectory();
    static KVDirectorySpec GetTemporaryDirectorySpec();
    static KVDirectory GetTemporaryDirectory();
    static KVDirectorySpec GetApplicationSupportDirectorySpec();
    static KVDirectory GetApplicationSupportDirectory();
    static KVDirectorySpec GetDocumentsDirectorySpec();
    static KVDirectory GetDocumentsDirectory();
    static KVDirectorySpec GetSharedDirectorySpec();
    static KVDirectory GetSharedDirectory();
    static KVDirectorySpec GetBundleResourcesDirectorySpec();
    static KVDirectory GetBundleResourcesDirectory();
    static KVDirectorySpec GetTutorialDirectorySpec();
    static KVDirectory GetTutorialDirectory();
    static KVDirectorySpec GetUserTemplatesDirectorySpec();
    static KVDirectory GetUserTemplatesDirectory();

    // The application data folder: "Korvel" inside the application support folder and inside
    // that "Korvel 11" (product name, a blank and the major version), each created when missing.
    // "Logs", "Backup" and "Templates" live below it.
    static KVDirectory GetAppDataDirectory();
    static KVDirectorySpec GetAppDataDirectorySpec();

    static constexpr const char* kCompanyFolderName = "Korvel";
    static constexpr const char* kAppDataFolderName = "Korvel 11";
};
