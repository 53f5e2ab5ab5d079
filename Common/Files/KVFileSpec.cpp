/*
 * Forwards each question to a platform implementation that the constructors take over or have the
 * file-system factory make. Without one, the getters answer with empty values, so callers need no
 * check first.
 */
#include "Common/Files/KVFileSpec.h"

#include "Common/Files/KVFileSpecImp.h"
#include "Common/Files/KVFileSystemFactory.h"

KVFileSpec::KVFileSpec(std::unique_ptr<KVFileSpecImp> imp) : mImp(std::move(imp)) {}

KVFileSpec::KVFileSpec(KVFileSpecImp* imp) : KVFileSpec(std::unique_ptr<KVFileSpecImp>(imp)) {}

KVFileSpec::KVFileSpec(const std::string& path)
    : mImp(KVFileSystemFactory::GetInstance().CreateFileSpecImp(path)) {}

KVFileSpec::KVFileSpec(const KVDirectorySpec& directory, const std::string& name)
    : mImp(KVFileSystemFactory::GetInstance().CreateFileSpecImp(directory, name)) {}

KVDirectorySpec KVFileSpec::GetDirectorySpec() const {
    return mImp ? mImp->GetDirectorySpec() : KVDirectorySpec();
}

std::string KVFileSpec::GetFileName() const {
    return mImp ? mImp->GetFileName() : std::string();
}

std::string KVFileSpec::GetPath() const {
    return mImp ? mImp->GetPath() : std::string();
}

bool KVFileSpec::Exists() const {
    return mImp && mImp->Exists();
}

bool operator==(const KVFileSpec& a, const KVFileSpec& b) {
    if (!a.mImp || !b.mImp) return false;
    // Copies share one pointer and match at once; specifications made separately for the same path
    // match only through IsEqual.
    return a.mImp == b.mImp || a.mImp->IsEqual(*b.mImp);
}
