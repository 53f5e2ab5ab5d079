/*
 * Collects font family names into the caller's list, first from fontconfig and then from the
 * application's own faces. One set of names already seen spans both steps, so the order of first
 * appearance is kept and a repeated name is dropped. When fontconfig cannot start, the
 * application's families are still added.
 */
#include "platform/Fonts/KMFontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "Common/Fonts/KVAppFonts.h"
#include "platform/Fonts/detail/KMFontconfigHandles.h"

namespace {

// The first family name of every font fontconfig lists, in its order.
void AppendFontconfigFamilies(std::vector<std::string>& families, std::unordered_set<std::string>& seen) {
    if (!FcInit()) return;
    KMFontconfig::PatternPtr pattern(FcPatternCreate());
    KMFontconfig::ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    if (!pattern || !objects) return;
    KMFontconfig::FontSetPtr fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family) continue;
        // The string belongs to the pattern, so it is copied before the font set is freed.
        std::string name(reinterpret_cast<const char*>(family));
        if (seen.insert(name).second) families.push_back(std::move(name));
    }
}

}  // namespace

void KMGetInstalledFontFamilies(std::vector<std::string>& families) {
    // Names the caller passed in count as seen and are not appended again.
    std::unordered_set<std::string> seen(families.begin(), families.end());
    AppendFontconfigFamilies(families, seen);
    if (const KVAppFonts* appFonts = KVAbstractSingleton<KVAppFonts>::PeekInstance()) {
        for (const std::string& family : appFonts->GetFamilies())
            if (seen.insert(family).second) families.push_back(family);
    }
}
