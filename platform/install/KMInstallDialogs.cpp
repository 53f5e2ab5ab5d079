#include <memory>

#include "platform/UI/KMDialogFactory.h"
#include "platform/UI/KMDialogTitle.h"

namespace KMPlatform {

// Progress windows and the other dialogs of core code are Qt widgets.
void InstallDialogs() {
    KVDialogFactory::SetCreator([] { return std::make_unique<KMDialogFactory>(); });
    // A question or alert that names no title of its own shows the application's name.
    KMDialogTitle::InstallFallback();
}

}  // namespace KMPlatform
