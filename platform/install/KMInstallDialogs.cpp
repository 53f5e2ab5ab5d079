#include <memory>

#include "platform/UI/KMDialogFactory.h"

namespace KMPlatform {

// Progress windows and the other dialogs of core code are Qt widgets.
void InstallDialogs() {
    KVDialogFactory::SetCreator([] { return std::make_unique<KMDialogFactory>(); });
}

}  // namespace KMPlatform
