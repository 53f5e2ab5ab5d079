#include <memory>

#include "platform/App/KMPlatform.h"
#include "platform/Folio/KMFolioPrinter.h"
#include "platform/Print/KMPrintFactory.h"

namespace KMPlatform {

// Printing and PDF export go through QPrinter and QPdfWriter; their failure alerts go through the
// alert presenter the desktop services install. Texts print page by page through the engine.
void InstallPrinting() {
    KVPrintFactory::SetCreator([] { return std::make_unique<KMPrintFactory>(); });
    KVFolioPrinterFactory::SetCreator([] { return std::make_unique<KMFolioPrinterFactory>(); });
}

}  // namespace KMPlatform
