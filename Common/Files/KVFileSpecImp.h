#pragma once
// KVFileSpecImp: the platform's name for a file, behind KVFileSpec.

#include <string>

#include "Common/Files/KVDirectorySpec.h"

class KVFileSpecImp {
public:
    virtual ~KVFileSpecImp() = default;

    // The folder that holds the file.
    virtual KVDirectorySpec GetDirectorySpec() const = 0;
    // The last path component.
    virtual std::string GetFileName() const = 0;
    // The full path.
    virtual std::string GetPath() const = 0;
    // Whether a file exists at the path.
    virtual bool Exists() const = 0;
    // Whether the file is protected against changes. Throws KVFileException with the system's
    // error number when the state cannot be read.
    virtual bool IsLocked() const = 0;
    // Protects the file against changes or lifts the protection. Throws KVFileException with the
    // system's error number on failure.
    virtual void SetLocked(bool locked) = 0;
    // Whether both name the same location.
    virtual bool IsEqual(const KVFileSpecImp& other) const = 0;
};
