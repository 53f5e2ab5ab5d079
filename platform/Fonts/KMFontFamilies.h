#pragma once
// KMGetInstalledFontFamilies: the font families of this machine, from fontconfig.

#include <string>
#include <vector>

// Appends, in fontconfig's order and each once, the first family name of every font fontconfig
// lists, then each family of the application's own faces (KVAppFonts) not listed yet. This is
// the lister the process-wide KVFontTable is built from.
void KMGetInstalledFontFamilies(std::vector<std::string>& families);
