#pragma once
// Installs the Linux font services.

namespace KMPlatform {
// Registers the application's own faces (KMAppFonts), then makes fontconfig the source of the
// installed families of KVFontTable, in that order, so that the table built on first use holds
// the application's families; installs the common-dialog factory. Call once at start-up before
// any font is used.
void InstallFonts();
}  // namespace KMPlatform
