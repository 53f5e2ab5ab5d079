#pragma once
// KMDirectorySpec: a folder name on the Linux file system: an absolute, lexically normalised
// path. Equality compares the locations with links resolved.

#include <string>

#include "Common/Files/KVDirectorySpecImp.h"

class KMDirectorySpec : public KVDirectorySpecImp {
public:
    // `path` may be relative (to the current folder) and may end with a separator.
    explicit KMDirectorySpec(const std::string& path);

    bool Exists() const override;
    std::string GetPath() const override;
    std::string GetParentPath() const override;
    bool IsEqual(const KVDirectorySpecImp& other) const override;

    // The absolute path without a trailing separator ("/" for the root).
    const std::string& GetPlainPath() const { return mPath; }

private:
    std::string mPath;
};
