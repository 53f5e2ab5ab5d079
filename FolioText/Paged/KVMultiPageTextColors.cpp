// The paged text's colours for pages and their surroundings, and its print switch.

#include "FolioText/Paged/KVMultiPageText.h"

#include "Common/Graphics/KVThemes.h"

namespace {

KVColor DefaultThemeColor(const char* key) {
    return KVThemes::MakeDefaultTheme().GetColor(key);
}

}  // namespace

KVColor KVMultiPageText::GetWindowBackgroundColor() {
    return DefaultThemeColor(KVThemeKeys::kBackgroundColor);
}

KVColor KVMultiPageText::GetBorderColor() {
    return DefaultThemeColor(KVThemeKeys::kBorderStrokeColor);
}

KVColor KVMultiPageText::GetPageColor(int) {
    return GetBackgroundColor();
}

KVColor KVMultiPageText::GetFallbackPageColor() {
    return DefaultThemeColor(KVThemeKeys::kBackgroundColor);
}

bool KVMultiPageText::PrintsColoredText() const {
    return false;
}
