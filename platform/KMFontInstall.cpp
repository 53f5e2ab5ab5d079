#include "platform/KMFontInstall.h"

#include "Common/Fonts/KVFontTable.h"
#include "platform/KMAppFonts.h"
#include "platform/KMCommonDialogFactory.h"
#include "platform/KMFontFamilies.h"

namespace KMPlatform {

void InstallFonts() {
    // The font table is built once, on first use: the application's faces must be known first.
    KMAppFonts::Register();
    KVFontTable::SetFamilyLister(&KMGetInstalledFontFamilies);
    KMCommonDialogFactory::Install();
}

}  // namespace KMPlatform
