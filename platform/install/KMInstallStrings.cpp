#include "platform/KMPlatform.h"

#include "platform/KMStringResourceFactory.h"
#include "platform/KMXMLStringMgr.h"

namespace KMPlatform {

// The string tables are read on first use, from the application's resources folder.
void InstallStrings() {
    KVXMLStringMgr::SetCreator(
        [] { return std::make_unique<KMXMLStringMgr>(KMXMLStringMgr::GetDefaultFolder()); });
    KVStringResourceFactory::SetCreator([] { return std::make_unique<KMStringResourceFactory>(); });
}

}  // namespace KMPlatform
