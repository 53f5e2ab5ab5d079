#include <memory>

#include "platform/App/KMPlatform.h"
#include "platform/Print/KMPrintFactory.h"

namespace KMPlatform {

// Printing and PDF export go through QPrinter and QPdfWriter; their failure alerts go through the
// alert presenter the desktop services install.
void InstallPrinting() {
    KVPrintFactory::SetCreator([] { return std::make_unique<KMPrintFactory>(); });
}

}  // namespace KMPlatform
