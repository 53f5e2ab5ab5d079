#pragma once
// KMFile: one file on the Linux file system, by folder and name (it need not exist). Opening it
// gives a file descriptor that the file stream implementation reads and writes through.
//
// There are no type codes in Linux file metadata, so a file's kind comes from its extension alone.

#include <string>

#include "Common/Files/KVDirectorySpec.h"
#include "Common/Files/KVFileImp.h"

class KMFile : public KVFileImp {
public:
    // The file `name` in the folder; the path is "" when the folder specification is empty.
    KMFile(KVDirectorySpec directory, std::string name);
    ~KMFile() override;
    KMFile(const KMFile&) = delete;
    KMFile& operator=(const KMFile&) = delete;

    KVDirectorySpec GetDirectorySpec() const override { return mDirectory; }
    int GetFileType() const override;
    bool Exists() const override;
    bool CopyTo(const KVFileSpec& target, bool replace) const override;
    std::string GetModificationDate() const override;
    std::string GetName() const override { return mName; }
    std::string GetPath() const override;
    int Open(KVFileAccess access) override;
    bool IsEqual(const KVFileImp& other) const override;
    std::string GetModificationDate(const std::string& format) const override;
    void Close() override;

    // The descriptor Open made; -1 when the file is not open.
    int GetDescriptor() const { return mDescriptor; }

private:
    KVDirectorySpec mDirectory;
    std::string mName;
    int mDescriptor = -1;
};
