#pragma once
// KVIterationState: a cursor over the entries of one folder, made by the file-system factory for
// KVDirectoryIterator. The platform supplies the walk; the base turns the current entry into a
// KVFile or KVDirectory.

#include <memory>
#include <string>

#include "Common/Files/KVDirectory.h"

class KVFile;
class KVFileSysObj;

class KVIterationState {
public:
    explicit KVIterationState(KVDirectory directory) : mDirectory(std::move(directory)) {}
    virtual ~KVIterationState() = default;
    KVIterationState(const KVIterationState&) = delete;
    KVIterationState& operator=(const KVIterationState&) = delete;

    // Advances to the next entry; false when there is none.
    virtual bool MoveNext() = 0;
    // The current entry: a directory when IsDirectory, else a file.
    virtual std::unique_ptr<KVFileSysObj> GetCurrent();
    // The current entry as a folder.
    virtual std::unique_ptr<KVDirectory> MakeDirectory() = 0;
    // The current entry as a file in this folder.
    virtual std::unique_ptr<KVFile> MakeFile() = 0;
    // Whether the current entry exists and is a folder.
    virtual bool IsDirectory() = 0;

    const KVDirectory& GetDirectory() const { return mDirectory; }

private:
    KVDirectory mDirectory;
};
