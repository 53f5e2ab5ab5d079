#pragma once
// KMFileSpec: a file name on the Linux file system: the folder and the name in it.
//
// The locked state stands for the owner's write permission: a locked file has no write
// permission for anyone; unlocking gives the owner write permission back.

#include <string>

#include "Common/Files/KVDirectorySpec.h"
#include "Common/Files/KVFileSpecImp.h"

class KMFileSpec : public KVFileSpecImp {
public:
    // The file `name` in the folder; the path is "" when the folder specification is empty.
    KMFileSpec(KVDirectorySpec directory, std::string name);
    // The file at a path (relative paths are taken from the current folder).
    explicit KMFileSpec(const std::string& path);

    KVDirectorySpec GetDirectorySpec() const override { return mDirectory; }
    std::string GetFileName() const override { return mName; }
    std::string GetPath() const override;
    bool Exists() const override;
    bool IsLocked() const override;
    void SetLocked(bool locked) override;
    bool IsEqual(const KVFileSpecImp& other) const override;

private:
    KVDirectorySpec mDirectory;
    std::string mName;
};
