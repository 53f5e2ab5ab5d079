#pragma once
// KVFileSpec: a value naming a file that may not exist yet. Copies share one platform
// implementation; the default value is the empty specification, which answers "", false and the
// empty folder specification and equals nothing.

#include <memory>
#include <string>

#include "Common/Files/KVDirectorySpec.h"

class KVFileSpecImp;

class KVFileSpec {
public:
    KVFileSpec() = default;
    // Takes ownership; null gives the empty specification.
    explicit KVFileSpec(std::unique_ptr<KVFileSpecImp> imp);
    explicit KVFileSpec(KVFileSpecImp* imp);
    // The file at a full path (made by the file-system factory).
    explicit KVFileSpec(const std::string& path);
    // The file `name` inside the folder (made by the file-system factory).
    KVFileSpec(const KVDirectorySpec& directory, const std::string& name);

    bool IsEmpty() const { return !mImp; }
    // The folder that holds the file; the empty folder specification when empty.
    KVDirectorySpec GetDirectorySpec() const;
    // "" when empty.
    std::string GetFileName() const;
    // "" when empty.
    std::string GetPath() const;
    // False when empty.
    bool Exists() const;
    // Null when empty.
    KVFileSpecImp* GetImp() const { return mImp.get(); }

    // Equal when both are non-empty and share the implementation or name the same location.
    friend bool operator==(const KVFileSpec& a, const KVFileSpec& b);

private:
    std::shared_ptr<KVFileSpecImp> mImp;
};
