#pragma once
// KVFileSysObj: the common face of files (KVFile) and folders (KVDirectory), so that code walking
// a folder can treat both alike and tell them apart with IsFile.

#include <string>

#include "Common/Files/KVDirectorySpec.h"

class KVFileSysObj {
public:
    virtual ~KVFileSysObj() = default;

    // For a file, the folder that holds it; for a folder, its own specification.
    virtual KVDirectorySpec GetDirectorySpec() const = 0;
    // The full path (a folder's path ends with "/").
    virtual std::string GetPath() const = 0;
    // The last path component.
    virtual std::string GetName() const = 0;
    // The file kind (see KVFileKindTable); 31 (KVFileKind::kDirectory) for a folder.
    virtual int GetFileType() const = 0;
    // True for files, false for folders.
    virtual bool IsFile() const = 0;
    // Whether the object exists on disk.
    virtual bool Exists() const = 0;
    // Whether both name the same file-system object; false between a file and a folder.
    virtual bool IsEqual(const KVFileSysObj& other) const = 0;
};
