#include <memory>

#include "Common/Graphics/KVGraphicsFactory.h"
#include "platform/App/KMPlatform.h"
#include "platform/Folio/KMEnginePortSource.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMImageFactory.h"

namespace KMPlatform {

// Drawing goes through QPainter, texts through the engine's port on the same painter; screens
// come from Qt; the built-in pictures from the resources.
void InstallGraphics() {
    KVAbstractSingleton<KVGraphicsFactory>::SetCreator([] { return std::make_unique<KMGraphicsFactory>(); });
    KVAbstractSingleton<KMImageFactory>::SetCreator([] { return KMImageFactory::Create(); });
    KVGraphicsFactory::InstallAsResolutionSource();
    KMEnginePortSource::Install();
}

}  // namespace KMPlatform
