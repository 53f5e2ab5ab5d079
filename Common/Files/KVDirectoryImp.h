#pragma once
// KVDirectoryImp: the platform's work inside one folder, behind KVDirectory. Holds the folder's
// specification; the platform fills in the file and subfolder operations.

#include <memory>
#include <string>

#include "Common/Files/KVDirectorySpec.h"

class KVDirectory;
class KVFile;
class KVReplacement;

class KVDirectoryImp {
public:
    explicit KVDirectoryImp(KVDirectorySpec spec) : mSpec(std::move(spec)) {}
    virtual ~KVDirectoryImp() = default;
    KVDirectoryImp(const KVDirectoryImp&) = delete;
    KVDirectoryImp& operator=(const KVDirectoryImp&) = delete;

    const KVDirectorySpec& GetDirectorySpec() const { return mSpec; }
    // The folder's path with a trailing "/"; "" for the empty specification.
    std::string GetPath() const { return mSpec.GetPath(); }
    // Whether both work in the same folder.
    bool IsEqual(const KVDirectoryImp& other) const { return mSpec == other.mSpec; }

    // Creates an empty file `name` when none exists and answers the file. `kind` is the file kind
    // the caller means the file to have (informational; the name's extension decides the kind).
    virtual KVFile CreateFile(const std::string& name, int kind) = 0;
    // The new content of the file `name`, to be written to the file `temporaryName` beside it and
    // put in its place (KVReplacement). Throws KVFileException when what is at `name` cannot be
    // read.
    virtual std::unique_ptr<KVReplacement> BeginReplacing(const std::string& temporaryName,
                                                          const std::string& name) = 0;
    // Deletes the file `name`; false when there is no such file or it cannot be deleted.
    virtual bool DeleteFile(const std::string& name) = 0;
    // The last path component.
    virtual std::string GetName() const = 0;
    // The folder `name` inside this one, not created.
    virtual KVDirectory GetSubdirectory(const std::string& name) const = 0;
    // Creates the folder `name` (no intermediate folders). An existing folder is accepted; any
    // other failure answers a directory over the empty specification.
    virtual KVDirectory CreateSubdirectory(const std::string& name) = 0;
    virtual bool Exists() const = 0;

private:
    KVDirectorySpec mSpec;
};
