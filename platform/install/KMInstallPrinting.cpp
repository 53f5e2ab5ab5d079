#include <memory>

#include "platform/App/KMPlatform.h"
#include "platform/Folio/KMFolioGraphics.h"
#include "platform/Folio/KMFolioPrinter.h"
#include "platform/Print/KMPrintFactory.h"

namespace KMPlatform {

// Printing and PDF export go through QPrinter and QPdfWriter; their failure alerts go through the
// alert presenter the desktop services install. Texts print page by page through the engine, and
// texts inside texts draw through the graphics over the engine's port.
void InstallPrinting() {
    KVPrintFactory::SetCreator([] { return std::make_unique<KMPrintFactory>(); });
    KVFolioPrinterFactory::SetCreator([] { return std::make_unique<KMFolioPrinterFactory>(); });
    KVFolioFactory::SetCreator([] { return std::make_unique<KMFolioFactory>(); });
}

}  // namespace KMPlatform
