#pragma once
// KVDirectorySpecImp: the platform's name for a folder, behind KVDirectorySpec.

#include <string>

class KVDirectorySpecImp {
public:
    virtual ~KVDirectorySpecImp() = default;

    // Whether the folder exists and is reachable.
    virtual bool Exists() const = 0;
    // The folder's absolute path followed by "/".
    virtual std::string GetPath() const = 0;
    // The path without its last component (followed by "/").
    virtual std::string GetParentPath() const = 0;
    // Whether both name the same location (compared as normalised absolute paths).
    virtual bool IsEqual(const KVDirectorySpecImp& other) const = 0;
};
