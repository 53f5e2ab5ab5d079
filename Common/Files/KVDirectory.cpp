/*
 * Forwards folder operations to a platform implementation that copies of the value share. The
 * constructors all end in the one taking an implementation, which the file-system factory supplies
 * when only a specification is given. Answers about files and subfolders come back as new values.
 */
#include "Common/Files/KVDirectory.h"

#include "Common/Core/KVException.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileKind.h"
#include "Common/Files/KVFileSystemFactory.h"
#include "Common/Files/KVReplacement.h"

KVDirectory::KVDirectory() : KVDirectory(KVDirectorySpec()) {}

KVDirectory::KVDirectory(const KVDirectorySpec& spec)
    : KVDirectory(KVFileSystemFactory::GetInstance().CreateDirectoryImp(spec)) {}

KVDirectory::KVDirectory(std::unique_ptr<KVDirectoryImp> imp) : mImp(std::move(imp)) {
    // The methods call through mImp without testing it, so an implementation is required even for
    // the empty specification.
    KV_ASSERT(mImp);
}

KVDirectorySpec KVDirectory::GetDirectorySpec() const {
    return mImp->GetDirectorySpec();
}

std::string KVDirectory::GetPath() const {
    return mImp->GetPath();
}

std::string KVDirectory::GetName() const {
    return mImp->GetName();
}

int KVDirectory::GetFileType() const {
    return KVFileKind::kDirectory;
}

bool KVDirectory::Exists() const {
    return mImp->Exists();
}

bool KVDirectory::IsEqual(const KVFileSysObj& other) const {
    const auto* directory = dynamic_cast<const KVDirectory*>(&other);
    if (!directory) return false;
    // Comes down to specification equality, so a directory whose specification is empty does not
    // equal even itself.
    return mImp->IsEqual(*directory->mImp);
}

KVFile KVDirectory::GetFile(const std::string& name) const {
    return KVFile(*this, name);
}

KVFile KVDirectory::CreateFile(const std::string& name, int kind) {
    return mImp->CreateFile(name, kind);
}

std::unique_ptr<KVReplacement> KVDirectory::BeginReplacing(const std::string& temporaryName,
                                                           const std::string& name) {
    return mImp->BeginReplacing(temporaryName, name);
}

bool KVDirectory::DeleteFile(const std::string& name) {
    return mImp->DeleteFile(name);
}

KVDirectory KVDirectory::GetSubdirectory(const std::string& name) const {
    return mImp->GetSubdirectory(name);
}

KVDirectory KVDirectory::CreateSubdirectory(const std::string& name) {
    // A failed step yields a directory that does not exist, so in a chain of calls the later steps
    // fail too and only the final result needs a check.
    if (!Exists()) return KVDirectory();
    return mImp->CreateSubdirectory(name);
}
