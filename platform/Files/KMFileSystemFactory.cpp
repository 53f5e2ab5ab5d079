/*
 * Builds the Linux objects behind the core's abstract file types, each returned as a base-class
 * pointer that the caller owns. The factory keeps no state, so calls are independent and may come
 * in any order.
 */
#include "platform/Files/KMFileSystemFactory.h"

#include "Common/Files/KVDirectory.h"
#include "platform/Files/KMDirectory.h"
#include "platform/Files/KMFile.h"
#include "platform/Files/KMFileSpec.h"
#include "platform/Files/KMIterationState.h"

std::unique_ptr<KVDirectoryImp> KMFileSystemFactory::CreateDirectoryImp(const KVDirectorySpec& spec) {
    return std::make_unique<KMDirectory>(spec);
}

std::unique_ptr<KVFileSpecImp> KMFileSystemFactory::CreateFileSpecImp(const KVDirectorySpec& directory,
                                                                      const std::string& name) {
    return std::make_unique<KMFileSpec>(directory, name);
}

std::unique_ptr<KVFileSpecImp> KMFileSystemFactory::CreateFileSpecImp(const std::string& path) {
    // KMFileSpec splits the path itself, taking a relative one from the current folder.
    return std::make_unique<KMFileSpec>(path);
}

std::unique_ptr<KVFileImp> KMFileSystemFactory::CreateFileImp(const KVDirectory& directory,
                                                              const std::string& name) {
    // The file receives the folder's specification, not the KVDirectory.
    return std::make_unique<KMFile>(directory.GetDirectorySpec(), name);
}

std::unique_ptr<KVIterationState> KMFileSystemFactory::CreateIterationState(const KVDirectory& directory) {
    return std::make_unique<KMIterationState>(directory);
}
