#include "platform/KMPlatform.h"

#include "platform/KMStreamFactory.h"

namespace KMPlatform {

// File streams reach their files through POSIX calls.
void InstallStreams() {
    KVStreamFactory::SetCreator([] { return std::make_unique<KMStreamFactory>(); });
}

}  // namespace KMPlatform
