#pragma once
// KMDirectory: the work inside one folder of the Linux file system: files and subfolders by
// name, creating and deleting them.

#include <string>

#include "Common/Files/KVDirectoryImp.h"

class KMDirectory : public KVDirectoryImp {
public:
    explicit KMDirectory(KVDirectorySpec spec) : KVDirectoryImp(std::move(spec)) {}

    KVFile CreateFile(const std::string& name, int kind) override;
    std::unique_ptr<KVReplacement> BeginReplacing(const std::string& temporaryName,
                                                  const std::string& name) override;
    bool DeleteFile(const std::string& name) override;
    std::string GetName() const override;
    KVDirectory GetSubdirectory(const std::string& name) const override;
    KVDirectory CreateSubdirectory(const std::string& name) override;
    bool Exists() const override;

private:
    // The path of an entry; "" when this folder's specification is empty.
    std::string EntryPath(const std::string& name) const;
};
