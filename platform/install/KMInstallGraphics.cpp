#include <memory>

#include "Common/Graphics/KVBitmapDecoder.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "platform/App/KMPlatform.h"
#include "platform/Folio/KMEnginePortSource.h"
#include "platform/Graphics/KMBitmapDecoder.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMImageFactory.h"

namespace KMPlatform {

// Drawing goes through QPainter, texts through the engine's port on the same painter; screens
// come from Qt; the built-in pictures from the resources; pictures in texts are decoded by Qt's
// image readers.
void InstallGraphics() {
    KVAbstractSingleton<KVGraphicsFactory>::SetCreator([] { return std::make_unique<KMGraphicsFactory>(); });
    KVAbstractSingleton<KMImageFactory>::SetCreator([] { return KMImageFactory::Create(); });
    KVAbstractSingleton<KVBitmapDecoder>::SetCreator([] { return std::make_unique<KMBitmapDecoder>(); });
    KVGraphicsFactory::InstallAsResolutionSource();
    KMEnginePortSource::Install();
}

}  // namespace KMPlatform
