#pragma once
// KVDirectory: a folder as a value whose copies share one platform implementation: files and
// subfolders by name, creating and deleting them. Iterate its entries with KVDirectoryIterator.

#include <memory>
#include <string>

#include "Common/Files/KVDirectoryImp.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/Files/KVFileSysObj.h"

class KVFile;

class KVDirectory : public KVFileSysObj {
public:
    // A directory over the empty specification (it does not exist).
    KVDirectory();
    // The folder a specification names (made by the file-system factory).
    explicit KVDirectory(const KVDirectorySpec& spec);
    // Takes ownership of an implementation (not null).
    explicit KVDirectory(std::unique_ptr<KVDirectoryImp> imp);

    // A copy of its own specification.
    KVDirectorySpec GetDirectorySpec() const override;
    // The specification's path, ending with "/".
    std::string GetPath() const override;
    std::string GetName() const override;
    // 31 (KVFileKind::kDirectory).
    int GetFileType() const override;
    bool IsFile() const override { return false; }
    bool Exists() const override;
    // False when the other object is a file; otherwise whether both specifications are equal.
    bool IsEqual(const KVFileSysObj& other) const override;

    // The file `name` in this folder (it need not exist).
    KVFile GetFile(const std::string& name) const;
    // Creates an empty file `name` when none exists and answers it; see KVDirectoryImp.
    KVFile CreateFile(const std::string& name, int kind);
    // The new content of the file `name`, written beside it as `temporaryName`; see KVDirectoryImp.
    std::unique_ptr<KVReplacement> BeginReplacing(const std::string& temporaryName, const std::string& name);
    // False when there is no such file.
    bool DeleteFile(const std::string& name);
    // The folder `name` inside this one, not created.
    KVDirectory GetSubdirectory(const std::string& name) const;
    // Creates the folder `name` when this folder exists (an existing one is accepted); otherwise,
    // or when creation fails, a directory over the empty specification.
    KVDirectory CreateSubdirectory(const std::string& name);

    KVDirectoryImp* GetImp() const { return mImp.get(); }

private:
    std::shared_ptr<KVDirectoryImp> mImp;
};
