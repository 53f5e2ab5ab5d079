#include "platform/Fonts/KMLanguageUtils.h"

#include <QGuiApplication>
#include <QInputMethod>

#include <fontconfig/fontconfig.h>

#include <map>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontMappingMgr.h"

namespace {

// Fonts whose coverage is kept; the cache starts again when it grows past this many.
constexpr std::size_t kCoverageCacheLimit = 64;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using CharSetPtr = std::shared_ptr<FcCharSet>;

// A copy of the pattern's character set; null when it has none.
CharSetPtr CharSetOf(FcPattern* pattern) {
    FcCharSet* set = nullptr;
    if (!pattern || FcPatternGetCharSet(pattern, FC_CHARSET, 0, &set) != FcResultMatch || !set) return {};
    return CharSetPtr(FcCharSetCopy(set), CharSetDeleter());
}

// The coverage of the application's own face of the family, read from its registered file.
CharSetPtr AppFaceCharSet(const std::string& family) {
    const KVAppFonts* table = KVAbstractSingleton<KVAppFonts>::PeekInstance();
    const KVAppFonts::FaceFile* face = table ? table->FindBest(family, 0) : nullptr;
    if (!face) return {};
    int count = 0;
    PatternPtr pattern(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(face->path.c_str()), face->index, nullptr, &count));
    return CharSetOf(pattern.get());
}

// The coverage of the face fontconfig draws the family in (its best match).
CharSetPtr MatchedCharSet(const std::string& family) {
    if (!FcInit()) return {};
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    return CharSetOf(match.get());
}

CharSetPtr CoverageOf(const std::string& fontName) {
    static std::map<std::string, CharSetPtr> cache;
    const auto it = cache.find(fontName);
    if (it != cache.end()) return it->second;
    CharSetPtr set = AppFaceCharSet(fontName);
    if (!set) {
        const std::string family = KVFontMappingMgr::MappedFamily(fontName);
        set = AppFaceCharSet(family);
        if (!set) set = MatchedCharSet(family);
    }
    if (!set) return set;  // not kept: the font may be registered later
    if (cache.size() >= kCoverageCacheLimit) cache.clear();
    cache.emplace(fontName, set);
    return set;
}

}  // namespace

std::unique_ptr<KMLanguageUtils> KMLanguageUtils::Create() {
    return std::make_unique<KMLanguageUtils>();
}

int KMLanguageUtils::GetKeyboardLanguage() {
    // Without a GUI application there is no input method: the system locale stands in.
    QLocale locale = QLocale::system();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QInputMethod* input = QGuiApplication::inputMethod()) locale = input->locale();
    }
    return ToWindowsLanguage(locale.language());
}

bool KMLanguageUtils::FontHasCharacter(const std::string& fontName, char16_t unit) {
    const CharSetPtr set = CoverageOf(fontName);
    return set && FcCharSetHasChar(set.get(), unit);
}

int KMLanguageUtils::ToWindowsLanguage(QLocale::Language language) {
    switch (language) {
        case QLocale::Chinese:
            return kChinese;
        case QLocale::Czech:
            return kCzech;
        case QLocale::C:
        case QLocale::English:
            return kEnglish;
        case QLocale::Polish:
            return kPolish;
        case QLocale::Portuguese:
            return kPortuguese;
        case QLocale::Russian:
            return kRussian;
        case QLocale::Turkish:
            return kTurkish;
        case QLocale::Hindi:
            return kHindi;
        default:
            return kOtherLanguage;
    }
}
