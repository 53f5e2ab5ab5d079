/*
 * Turns the platform factory's answers into folder values. For a well-known folder, one accessor
 * asks the installed instance for a new name and wraps it as a specification, and its partner
 * builds a KVDirectory on that. The application data folder runs the other way round: the
 * directory comes first, because getting it may create folders, and the specification is read from
 * it. The accessors go through GetInstance, so the platform's factory must be installed before
 * they are used. A static declaration also gives KVSeams the check whether that has happened.
 */
#include "Common/Files/KVDirectoryFactory.h"

#include "Common/Core/KVSeams.h"
#include "Common/Files/KVDirectorySpecImp.h"

namespace {

// Moves the name out of the caller's hands into a specification whose copies share it. A null,
// from a platform that does not know the folder, becomes the empty specification, so the accessors
// need no test of their own.
KVDirectorySpec Wrap(std::unique_ptr<KVDirectorySpecImp> imp) {
    return KVDirectorySpec(std::move(imp));
}

}  // namespace

KVDirectorySpec KVDirectoryFactory::GetDirectorySpec(const std::string& path) {
    return Wrap(GetInstance().NewDirectorySpecImp(path));
}

KVDirectory KVDirectoryFactory::GetDirectory(const std::string& path) {
    return KVDirectory(GetDirectorySpec(path));
}

KVDirectorySpec KVDirectoryFactory::GetApplicationDirectorySpec() {
    return Wrap(GetInstance().NewApplicationDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetApplicationDirectory() {
    return KVDirectory(GetApplicationDirectorySpec());
}

KVDirectorySpec KVDirectoryFactory::GetDataDirectorySpec() {
    return Wrap(GetInstance().NewDataDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetDataDirectory() {
    return KVDirectory(GetDataDirectorySpec());
}

KVDirectorySpec KVDirectoryFactory::GetTemplatesDirectorySpec() {
    return Wrap(GetInstance().NewTemplatesDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetTemplatesDirectory() {
    return KVDirectory(GetTemplatesDirectorySpec());
}

KVDirectorySpec KVDirectoryFactory::GetResourcesDirectorySpec() {
    return Wrap(GetInstance().NewResourcesDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetResourcesDirectory() {
    return KVDirectory(GetResourcesDirectorySpec());
}

KVDirectorySpec KVDirectoryFactory::GetTemporaryDirectorySpec() {
    return Wrap(GetInstance().NewTemporaryDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetTemporaryDirectory() {
    return KVDirectory(GetTemporaryDirectorySpec());
}

KVDirectorySpec KVDirectoryFactory::GetApplicationSupportDirectorySpec() {
    return Wrap(GetInstance().NewApplicationSupportDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetApplicationSupportDirectory() {
    return KVDirectory(GetApplicationSupportDirectorySpec());
}

KVDirectorySpec KVDirectoryFactory::GetDocumentsDirectorySpec() {
    return Wrap(GetInstance().NewDocumentsDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetDocumentsDirectory() {
    return KVDirectory(GetDocumentsDirectorySpec());
}

KVDirectorySpec KVDirectoryFactory::GetSharedDirectorySpec() {
    return Wrap(GetInstance().NewSharedDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetSharedDirectory() {
    return KVDirectory(GetSharedDirectorySpec());
}

KVDirectorySpec KVDirectoryFactory::GetBundleResourcesDirectorySpec() {
    return Wrap(GetInstance().NewBundleResourcesDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetBundleResourcesDirectory() {
    return KVDirectory(GetBundleResourcesDirectorySpec());
}

KVDirectorySpec KVDirectoryFactory::GetTutorialDirectorySpec() {
    return Wrap(GetInstance().NewTutorialDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetTutorialDirectory() {
    return KVDirectory(GetTutorialDirectorySpec());
}

KVDirectorySpec KVDirectoryFactory::GetUserTemplatesDirectorySpec() {
    return Wrap(GetInstance().NewUserTemplatesDirectoryImp());
}

KVDirectory KVDirectoryFactory::GetUserTemplatesDirectory() {
    return KVDirectory(GetUserTemplatesDirectorySpec());
}

// Works one level at a time because CreateSubdirectory makes no intermediate folders and needs an
// existing parent. With a support folder of "/u/Support/" the answer is "/u/Support/Korvel/Korvel
// 11/". Folders already there are accepted, so the call can be repeated. If the support folder is
// unknown or a step fails, the result is a directory over the empty specification.
KVDirectory KVDirectoryFactory::GetAppDataDirectory() {
    return GetApplicationSupportDirectory()
        .CreateSubdirectory(kCompanyFolderName)
        .CreateSubdirectory(kAppDataFolderName);
}

// Not a plain lookup: it creates missing folders as GetAppDataDirectory does, and is empty when
// that fails.
KVDirectorySpec KVDirectoryFactory::GetAppDataDirectorySpec() {
    return GetAppDataDirectory().GetDirectorySpec();
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kDirectoryFactorySeam("Common.KVDirectoryFactory", &KVDirectoryFactory::IsFilled);

}  // namespace
