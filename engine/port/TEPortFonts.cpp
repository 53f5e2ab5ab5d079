#include "engine/port/detail/TEPortFonts.h"

#include "Common/Core/KVMath.h"
#include "Common/Fonts/KVAppFonts.h"
#include "engine/core/TEFixed.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TEFontNames.h"
#include "engine/format/TEStyleValues.h"
#include "engine/port/detail/TEFontFace.h"
#include "engine/port/detail/TELineCache.h"

#include <QString>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int64_t kDrawingBitsCleared = 0x78;
constexpr std::int64_t kDrawingBitUnderline = 0x04;
constexpr std::int64_t kUnderlineExtra = 2;
constexpr std::uint16_t kFontFlagsCleared = 0x02 | 0x08;
constexpr int kPreparedNameUnits = 63;

// The dictionary key: family, exact 16.16 size and traits (the whole-number size alone would let
// 10.5 and 10 points share whichever font was made first).
struct FontKey {
    std::string family;
    Fixed size = 0;
    int traits = 0;
    friend bool operator<(const FontKey& a, const FontKey& b) {
        return std::tie(a.family, a.size, a.traits) < std::tie(b.family, b.size, b.traits);
    }
};

std::map<FontKey, std::shared_ptr<const FontFace>>& FontDictionary() {
    static std::map<FontKey, std::shared_ptr<const FontFace>> dictionary;
    return dictionary;
}

// A recent lookup, compared by the record's name units, so that installing the same font run
// after run costs no string conversion.
struct LastLookup {
    std::u16string name;
    Fixed size = 0;
    int traits = 0;
    std::shared_ptr<const FontFace> face;
};

// The few last lookups, the latest first: a line whose runs take turns between a few faces (a
// bold tag or revision amid plain text) finds each of them here.
using RecentLookups = std::array<LastLookup, 4>;

RecentLookups& Recent() {
    static RecentLookups recent;
    return recent;
}

// The record's name units where the record holds them (nothing copied).
std::u16string_view NameUnits(const FontRecord& font) {
    const FontNameView view = FontName(font);
    if (!view.units || view.length <= 0) return {};
    return std::u16string_view(reinterpret_cast<const char16_t*>(view.units),
                               static_cast<std::size_t>(view.length));
}

// Saved entries by positive font identifier.
std::map<std::int64_t, PortFontEntry>& SavedEntries() {
    static std::map<std::int64_t, PortFontEntry> entries;
    return entries;
}

// Percent of a height, truncated towards zero.
std::int64_t PercentOf(std::int64_t value, std::int64_t percent) {
    return value * percent / 100;
}

// Whether the entry holds the font the style asks for: an identifier read from a document names
// no font by itself, so another document (or style) giving the same identifier to another font
// must not get the font the first one installed.
bool HoldsFont(const PortFontEntry& entry, const FontRecord& font, const StyleRecord& style) {
    return entry.font && entry.font->GetSize() == StylePointSize(style) / static_cast<double>(kFixedOne) &&
           entry.font->GetTraits() == StyleTraits(style) && entry.font->GetFamily() == FontRecordName(font);
}

// Reuses the current or a saved entry of the style's identifier when it holds the style's font;
// true when one was found.
bool TakeKnownEntry(std::int64_t identifier, const FontRecord& font, const StyleRecord& style) {
    PortFontEntry& current = CurrentFontEntry();
    if (current.identifier == identifier && HoldsFont(current, font, style)) return true;
    auto it = SavedEntries().find(identifier);
    if (it == SavedEntries().end() || !HoldsFont(it->second, font, style)) return false;
    current = it->second;
    return true;
}

// Every install and every reset of the entries moves it (PortFontInstalls).
std::uint64_t gFontInstalls = 0;

}  // namespace

PortFontEntry& CurrentFontEntry() {
    static PortFontEntry entry;
    return entry;
}

void ResetFontEntries() {
    SavedEntries().clear();
    CurrentFontEntry() = PortFontEntry{};
    // No style's font is the current one any more.
    ++gFontInstalls;
}

void ResetFontDictionary() {
    ResetFontEntries();
    FontDictionary().clear();
    Recent() = RecentLookups{};
    ResetFamilyClasses();
}

void ForgetFontsOfAnEarlierTable() {
    static std::uint64_t resolvedUnder = KVAppFonts::GetGeneration();
    const std::uint64_t now = KVAppFonts::GetGeneration();
    if (now == resolvedUnder) return;
    resolvedUnder = now;
    // The font installed last stays current until the next install replaces it.
    const PortFontEntry current = CurrentFontEntry();
    ResetFontDictionary();
    CurrentFontEntry() = current;
}

std::size_t FontDictionarySize() {
    return FontDictionary().size();
}

std::string FontRecordName(const FontRecord& font) {
    const FontNameView view = FontName(font);
    if (!view.units || view.length <= 0) return {};
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(view.units), view.length);
    return name.toStdString();
}

int StyleTraits(const StyleRecord& style) {
    int traits = 0;
    if (style.Slot(kSlotItalic) != 0) traits |= kTraitItalic;
    if (style.Slot(kSlotBold) != 0) traits |= kTraitBold;
    return traits;
}

Fixed StylePointSize(const StyleRecord& style) {
    const auto size = static_cast<Fixed>(style.pointSize & 0xFFFFFFFF);
    return size > 0 ? size : 12 * kFixedOne;
}

double ScaleMultiplier(const Document* doc) {
    if (!doc) return 1.0;
    const auto factor = static_cast<std::int32_t>(doc->scaling.factor & 0xFFFFFFFF);
    if (factor == 0) return 1.0;
    const std::int32_t magnitude = factor < 0 ? -factor : factor;
    const auto numerator = static_cast<std::int16_t>(magnitude >> 16);
    const auto denominator = static_cast<std::int16_t>(magnitude & 0xFFFF);
    const double ratio = FixedRatio(numerator, denominator) / static_cast<double>(kFixedOne);
    if (!(ratio > 0)) return 1.0;
    return factor < 0 ? 1.0 / ratio : ratio;
}

FontRequest MakeFontDescriptor(const std::string& family, int traits) {
    return FontRequest{family, traits};
}

std::shared_ptr<const FontFace> LookupFont(Document*, const FontRecord* font, const StyleRecord* style,
                                           bool* created) {
    if (created) *created = false;
    if (!font || !style) return nullptr;
    ForgetFontsOfAnEarlierTable();
    RecentLookups& recent = Recent();
    const Fixed size = StylePointSize(*style);
    const int traits = StyleTraits(*style);
    // Found among the last lookups with no copy of the name: drawing asks for every run.
    const std::u16string_view units = NameUnits(*font);
    for (auto it = recent.begin(); it != recent.end() && it->face; ++it) {
        if (it->size != size || it->traits != traits || it->name != units) continue;
        std::rotate(recent.begin(), it, it + 1);
        return recent.front().face;
    }
    FontKey key{FontRecordName(*font), size, traits};
    auto& dictionary = FontDictionary();
    auto it = dictionary.find(key);
    std::shared_ptr<const FontFace> face;
    if (it != dictionary.end()) {
        face = it->second;
    } else {
        face =
            FontFace::Open(MakeFontDescriptor(key.family, key.traits), size / static_cast<double>(kFixedOne));
        if (!face) return nullptr;
        dictionary.emplace(std::move(key), face);
        if (created) *created = true;
    }
    std::rotate(recent.begin(), recent.end() - 1, recent.end());
    recent.front() = LastLookup{std::u16string(units), size, traits, face};
    return face;
}

std::uint64_t PortFontInstalls() {
    return gFontInstalls;
}

void PortInstallFont(Document* doc, StyleRecord* style, const FontRecord* font) {
    ++gFontInstalls;
    if (!style || !font) return;
    ForgetFontsOfAnEarlierTable();
    PortFontEntry& current = CurrentFontEntry();
    const std::int64_t identifier = style->procValue1;
    const bool named = !FontNamesEmpty(*font);
    bool found = identifier > 0 && named && TakeKnownEntry(identifier, *font, *style);
    if (!found) {
        std::shared_ptr<const FontFace> face = LookupFont(doc, font, style, nullptr);
        if (!face) return;
        current = PortFontEntry{std::move(face), CGColorFromColor(style->textColor), identifier};
        if (identifier > 0 && named) SavedEntries()[identifier] = current;
    }
    // The colour follows the style even when the entry is shared by identifier.
    current.textColor = CGColorFromColor(style->textColor);
    if (doc) doc->port.currentFont = &current;
}

std::shared_ptr<const FontFace> ScaledStyleFont(const Document* doc, const PortFontEntry& entry,
                                                bool scaled) {
    if (!entry.font) return nullptr;
    if (!scaled) return entry.font;
    const double multiplier = ScaleMultiplier(doc);
    return multiplier == 1.0 ? entry.font : entry.font->AtSize(entry.font->GetSize() * multiplier);
}

void FontMetrics(Document* doc, FontMetricsRecord* out, ScaledMetrics scaled) {
    *out = FontMetricsRecord{};
    std::shared_ptr<const FontFace> face =
        ScaledStyleFont(doc, CurrentFontEntry(), scaled == ScaledMetrics::kScaled);
    if (!face) return;
    out->ascent = KVMath::Round(face->GetAscent());
    out->descent = KVMath::Round(face->GetDescent());
    if (face->IsScreenplayFace()) {
        // A screenplay line is exactly its size: the rounding may not add or lose a point.
        const std::int64_t line = KVMath::Round(face->GetAscent() + face->GetDescent());
        out->descent = line - out->ascent;
    }
    out->boundsWidth = static_cast<std::int64_t>(face->GetBoundingBoxWidth());
    out->leading = KVMath::Round(face->GetLeading());
}

void ApplyStyleMetrics(const Document* doc, StyleRecord* style, const FontRecord* font,
                       const FontMetricsRecord& metrics) {
    const std::int64_t attributes = doc ? doc->attributes : 0;
    std::int64_t ascent = metrics.ascent;
    std::int64_t descent = metrics.descent;
    std::int64_t leading = (attributes & kAttrNoLeading) ? 0 : metrics.leading;

    const std::int16_t fontValue4 = font ? font->fontValue4 : 0;
    style->classFlags &= ~(kClassFontValue4 | kClassRightToLeft);
    if (fontValue4 != 0) style->classFlags |= kClassFontValue4;
    if (fontValue4 < 0) style->classFlags |= kClassRightToLeft;
    style->styleReserved9 = 0;

    const std::int64_t raise = style->Slot(kSlotSuperscript);
    if (raise != 0) ascent += style->shiftInPercent == 1 ? PercentOf(ascent + descent, raise) : raise;
    const std::int64_t drop = style->Slot(kSlotSubscript);
    if (drop != 0) descent += style->shiftInPercent == 1 ? PercentOf(ascent + descent, drop) : drop;

    if (style->Slot(kSlotUnderlineKindA) != 0) {
        const std::int64_t extra = (attributes & kAttrEstimatedLayout) ? 0 : kUnderlineExtra;
        if (style->Slot(kSlotUnderlineKindD) != 0) {
            ascent += extra;
        } else {
            leading += extra;
        }
    }
    style->ascent = static_cast<std::int16_t>(ascent);
    style->descent = static_cast<std::int16_t>(descent);
    style->leading = static_cast<std::int16_t>(leading);
}

void StyleInit(Document* doc, StyleRecord* style, const FontRecord* font) {
    if (!style) return;
    std::int64_t bits = StyleBitsToMask(style) & ~kDrawingBitsCleared;
    if (DecorationKind(style) != 0) bits &= ~kDrawingBitUnderline;
    style->drawingStyleBits = bits;
    if (style->procs.installFont) {
        style->procs.installFont(doc, style, font);
    } else {
        InstallStyleFont(doc, style, font);
    }
    FontMetricsRecord metrics;
    FontMetrics(doc, &metrics, ScaledMetrics::kUnscaled);
    ApplyStyleMetrics(doc, style, font, metrics);
}

void StyleInstallFont(Document* doc, StyleRecord* style, const FontRecord* font, StyleRecord* styleOut,
                      std::int64_t mergeVerb) {
    if (!style) return;
    // The installed style is a copy, so that the caller's record stays as it is.
    StyleRecord copy = *style;
    (void)mergeVerb;
    PortInstallFont(doc, &copy, font);
    if (styleOut) *styleOut = copy;
}

void InstallStyleFont(Document* doc, StyleRecord* style, const FontRecord* font) {
    PortInstallFont(doc, style, font);
}

void PrepareFontRecord(Document*, FontRecord* font) {
    if (!font) return;
    font->fontFlags &= ~kFontAltNameReported;
    if (font->platformValues[0] == 0) font->platformValues[0] = 3;
    for (int i = kPreparedNameUnits; i < kFontNameUnits; ++i) font->name[i] = 0;
    font->fontFlags |= kFontPrepared;
    font->fontFlags &= ~kFontFlagsCleared;
    ClassifyFontFamily(font);
}

}  // namespace TextEngine
