#include <memory>

#include "platform/KMPlatform.h"
#include "platform/KMPrintFactory.h"

namespace KMPlatform {

// Printing and PDF export go through QPrinter and QPdfWriter; their failure alerts go through the
// alert presenter the desktop services install.
void InstallPrinting() {
    KVPrintFactory::SetCreator([] { return std::make_unique<KMPrintFactory>(); });
}

}  // namespace KMPlatform
