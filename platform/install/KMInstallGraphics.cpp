#include <memory>

#include "Common/Graphics/KVGraphicsFactory.h"
#include "platform/App/KMPlatform.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMImageFactory.h"

namespace KMPlatform {

// Drawing goes through QPainter; screens come from Qt; the built-in pictures from the resources.
void InstallGraphics() {
    KVAbstractSingleton<KVGraphicsFactory>::SetCreator([] { return std::make_unique<KMGraphicsFactory>(); });
    KVAbstractSingleton<KMImageFactory>::SetCreator([] { return KMImageFactory::Create(); });
    KVGraphicsFactory::InstallAsResolutionSource();
}

}  // namespace KMPlatform
