#include "platform/App/KMPlatform.h"

#include "platform/Strings/KMStringResourceFactory.h"
#include "platform/Strings/KMXMLStringMgr.h"

namespace KMPlatform {

// The string tables are read on first use, from the application's resources folder.
void InstallStrings() {
    KVXMLStringMgr::SetCreator(
        [] { return std::make_unique<KMXMLStringMgr>(KMXMLStringMgr::GetDefaultFolder()); });
    KVStringResourceFactory::SetCreator([] { return std::make_unique<KMStringResourceFactory>(); });
}

}  // namespace KMPlatform
