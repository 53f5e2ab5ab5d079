/*
 * Forwards file operations to a platform implementation that copies of the value share. A file
 * specification is first split into folder and name, from which the file-system factory makes the
 * implementation. The folder and the specification of a file are not stored here but rebuilt on
 * each call from what the implementation reports.
 */
#include "Common/Files/KVFile.h"

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVFileSystemFactory.h"

KVFile::KVFile(const KVFileSpec& spec) : KVFile(KVDirectory(spec.GetDirectorySpec()), spec.GetFileName()) {}

KVFile::KVFile(const KVDirectory& directory, const std::string& name)
    : KVFile(KVFileSystemFactory::GetInstance().CreateFileImp(directory, name)) {}

KVFile::KVFile(std::unique_ptr<KVFileImp> imp) : mImp(std::move(imp)) {
    KV_ASSERT(mImp);
}

// The raw pointer is owned from here on, so the caller must neither delete it nor build a second
// file from it.
KVFile::KVFile(KVFileImp* imp) : KVFile(std::unique_ptr<KVFileImp>(imp)) {}

KVDirectorySpec KVFile::GetDirectorySpec() const {
    return mImp->GetDirectorySpec();
}

std::string KVFile::GetPath() const {
    return mImp->GetPath();
}

std::string KVFile::GetName() const {
    return mImp->GetName();
}

int KVFile::GetFileType() const {
    return mImp->GetFileType();
}

bool KVFile::Exists() const {
    return mImp->Exists();
}

bool KVFile::IsEqual(const KVFileSysObj& other) const {
    const auto* file = dynamic_cast<const KVFile*>(&other);
    if (!file) return false;
    // Copies of one file share the pointer and are equal without asking the platform, which
    // otherwise compares the files on disk.
    return mImp == file->mImp || mImp->IsEqual(*file->mImp);
}

bool KVFile::CopyTo(const KVFileSpec& target, bool replace) const {
    return mImp->CopyTo(target, replace);
}

KVDirectory KVFile::GetDirectory() const {
    return KVDirectory(GetDirectorySpec());
}

KVFileSpec KVFile::GetFileSpec() const {
    return KVFileSpec(GetDirectorySpec(), GetName());
}

std::string KVFile::GetModificationDate(const std::string& format) const {
    return mImp->GetModificationDate(format);
}

std::string KVFile::GetModificationDate() const {
    return mImp->GetModificationDate();
}
