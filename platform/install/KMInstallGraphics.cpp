#include <memory>

#include "Common/Graphics/KVGraphicsFactory.h"
#include "platform/KMGraphicsFactory.h"
#include "platform/KMImageFactory.h"
#include "platform/KMPlatform.h"

namespace KMPlatform {

// Drawing goes through QPainter; screens come from Qt; the built-in pictures from the resources.
void InstallGraphics() {
    KVAbstractSingleton<KVGraphicsFactory>::SetCreator([] { return std::make_unique<KMGraphicsFactory>(); });
    KVAbstractSingleton<KMImageFactory>::SetCreator([] { return KMImageFactory::Create(); });
    KVGraphicsFactory::InstallAsResolutionSource();
}

}  // namespace KMPlatform
