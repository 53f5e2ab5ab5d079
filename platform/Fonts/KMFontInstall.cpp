#include "platform/Fonts/KMFontInstall.h"

#include <iostream>

#include "Common/Fonts/KVFontTable.h"
#include "platform/Fonts/KMAppFonts.h"
#include "platform/Fonts/KMFontFamilies.h"
#include "platform/UI/KMCommonDialogFactory.h"

namespace KMPlatform {

void InstallFonts() {
    // The font table is built once, on first use: the application's faces must be known first.
    // A face that cannot be registered is reported on the console.
    KMAppFonts::RegisterOnce(std::cerr);
    KVFontTable::SetFamilyLister(&KMGetInstalledFontFamilies);
    KMCommonDialogFactory::Install();
}

}  // namespace KMPlatform
