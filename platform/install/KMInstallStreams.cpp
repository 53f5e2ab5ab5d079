#include "platform/App/KMPlatform.h"

#include "platform/Files/KMStreamFactory.h"

namespace KMPlatform {

// File streams reach their files through POSIX calls.
void InstallStreams() {
    KVStreamFactory::SetCreator([] { return std::make_unique<KMStreamFactory>(); });
}

}  // namespace KMPlatform
