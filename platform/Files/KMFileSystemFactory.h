#pragma once
// KMFileSystemFactory: makes the Linux implementations of files, file and folder
// specifications, folders and folder cursors (std::filesystem and POSIX underneath).

#include "Common/Files/KVFileSystemFactory.h"

class KMFileSystemFactory : public KVFileSystemFactory {
public:
    std::unique_ptr<KVDirectoryImp> CreateDirectoryImp(const KVDirectorySpec& spec) override;
    std::unique_ptr<KVFileSpecImp> CreateFileSpecImp(const KVDirectorySpec& directory,
                                                     const std::string& name) override;
    std::unique_ptr<KVFileSpecImp> CreateFileSpecImp(const std::string& path) override;
    std::unique_ptr<KVFileImp> CreateFileImp(const KVDirectory& directory, const std::string& name) override;
    std::unique_ptr<KVIterationState> CreateIterationState(const KVDirectory& directory) override;
};
