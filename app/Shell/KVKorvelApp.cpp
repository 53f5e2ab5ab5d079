#include "app/Shell/KVKorvelApp.h"

#include "Common/Fonts/KVAppFonts.h"

KVKorvelApp::KVKorvelApp() {
    SetApp(this);
}

std::string KVKorvelApp::GetDefaultFontName() {
    return KVAppFonts::kScreenplayFamily;
}

std::string KVKorvelApp::GetVersion() {
    return kVersion;
}

bool KVKorvelApp::IsCommandDisabled(std::int32_t) {
    return false;
}

bool KVKorvelApp::OpenFileSpec(const KVFileSpec&) {
    return false;
}
