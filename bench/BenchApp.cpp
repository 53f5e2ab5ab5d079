/*
 * Answers with fixed values, so the font name, version and stream magics do not depend on the
 * machine or its settings.
 */
#include "bench/BenchApp.h"

#include "Common/Fonts/KVAppFonts.h"

namespace KorvelBench {

BenchApp::BenchApp() {
    SetApp(this);
}

std::string BenchApp::GetDefaultFontName() {
    return KVAppFonts::kScreenplayFamily;
}

std::string BenchApp::GetVersion() {
    return "11";
}

std::uint32_t BenchApp::GetStreamMagic() {
    return 0xA7A7A7A7u;
}

std::uint32_t BenchApp::GetLegacyStreamMagic() {
    return 0xA7999999u;
}

}  // namespace KorvelBench
