/*
 * Registers the creators of the file-system and directory factories; each lambda builds its
 * factory when the singleton calls it, not during installation.
 */
#include "platform/App/KMPlatform.h"

#include <memory>

#include "platform/Files/KMFileSystemFactory.h"
#include "platform/Files/KMKorvelDirectoryFactory.h"

namespace KMPlatform {

void InstallFileSystem() {
    KVAbstractSingleton<KVFileSystemFactory>::SetCreator(
        [] { return std::make_unique<KMFileSystemFactory>(); });
    KVAbstractSingleton<KVDirectoryFactory>::SetCreator(
        [] { return std::make_unique<KMKorvelDirectoryFactory>(); });
}

}  // namespace KMPlatform
