#include "platform/KMPlatform.h"

#include <memory>

#include "platform/KMFileSystemFactory.h"
#include "platform/KMKorvelDirectoryFactory.h"

namespace KMPlatform {

void InstallFileSystem() {
    KVAbstractSingleton<KVFileSystemFactory>::SetCreator(
        [] { return std::make_unique<KMFileSystemFactory>(); });
    KVAbstractSingleton<KVDirectoryFactory>::SetCreator(
        [] { return std::make_unique<KMKorvelDirectoryFactory>(); });
}

}  // namespace KMPlatform
