#pragma once
// KVFileImp: the platform's access to one file, behind KVFile. The file need not exist.

#include <string>

#include "Common/Files/KVDirectorySpec.h"

class KVFileSpec;

// How a file is opened for a file stream.
enum class KVFileAccess { kRead = 0, kWrite = 1 };

class KVFileImp {
public:
    virtual ~KVFileImp() = default;

    // The folder that holds the file.
    virtual KVDirectorySpec GetDirectorySpec() const = 0;
    // The file kind (see KVFileKindTable); 30 when unknown.
    virtual int GetFileType() const = 0;
    virtual bool Exists() const = 0;
    // Copies the file to `target`: false when the target's folder does not exist or the copy
    // fails; an existing target is overwritten only when `replace` is true.
    virtual bool CopyTo(const KVFileSpec& target, bool replace) const = 0;
    // The modification date as "yyyy-MM-dd HH:mm:ss" (UTC); "" when it cannot be read.
    virtual std::string GetModificationDate() const = 0;
    // The last path component.
    virtual std::string GetName() const = 0;
    // The full path.
    virtual std::string GetPath() const = 0;
    // Opens the file for a file stream (writing creates a missing file and keeps its contents);
    // answers 0 on success, else the system's error number.
    virtual int Open(KVFileAccess access) = 0;
    // Whether both are the same file on disk (or, when neither exists, the same path).
    virtual bool IsEqual(const KVFileImp& other) const = 0;
    // The modification date in a date format built of yyyy, MM, dd, HH, mm, ss (UTC);
    // "MM-dd-yyyy" when `format` is empty; "" when the date cannot be read.
    virtual std::string GetModificationDate(const std::string& format) const = 0;
    // Closes what Open opened; harmless when nothing is open.
    virtual void Close() = 0;
};
