#pragma once
// KVFile: a file in a folder, as a value whose copies share one platform implementation. The
// file need not exist; its kind comes from its extension through the file-kind table.

#include <memory>
#include <string>

#include "Common/Files/KVFileImp.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVFileSysObj.h"

class KVDirectory;

class KVFile : public KVFileSysObj {
public:
    // The file a specification names.
    explicit KVFile(const KVFileSpec& spec);
    // The file `name` inside the folder.
    KVFile(const KVDirectory& directory, const std::string& name);
    // Takes ownership of an implementation (not null).
    explicit KVFile(std::unique_ptr<KVFileImp> imp);
    explicit KVFile(KVFileImp* imp);

    KVDirectorySpec GetDirectorySpec() const override;
    std::string GetPath() const override;
    std::string GetName() const override;
    int GetFileType() const override;
    bool IsFile() const override { return true; }
    bool Exists() const override;
    // False when the other object is a folder; otherwise whether both are the same file.
    bool IsEqual(const KVFileSysObj& other) const override;

    // Copies the file to `target`; see KVFileImp::CopyTo.
    virtual bool CopyTo(const KVFileSpec& target, bool replace) const;

    // The folder that holds the file.
    KVDirectory GetDirectory() const;
    // The same as GetName.
    std::string GetFileName() const { return GetName(); }
    // A specification of this file.
    KVFileSpec GetFileSpec() const;
    // The modification date in a date format ("MM-dd-yyyy" when empty); see KVFileImp.
    std::string GetModificationDate(const std::string& format) const;
    // The modification date as "yyyy-MM-dd HH:mm:ss".
    std::string GetModificationDate() const;
    KVFileImp* GetImp() const { return mImp.get(); }

private:
    std::shared_ptr<KVFileImp> mImp;
};
