/*
 * Registers the maker of the main-queue dispatcher; registering does not itself build one.
 */
#include <memory>

#include "platform/App/KMMainQueue.h"
#include "platform/App/KMPlatform.h"

namespace KMPlatform {

void InstallMainQueue() {
    KVMainQueueDispatcher::SetCreator([] { return std::make_unique<KMMainQueue>(); });
}

}  // namespace KMPlatform
