#include "app/platform/Dialogs/KMDialogs.h"

#include "app/platform/Dialogs/KMFontDialog.h"

namespace KMDialogs {

void Install() {
    KMFontDialog::Install();
}

}  // namespace KMDialogs
