// Character positions of runs (MeasureRunPositions and its two paths), font classes and the
// keyboard language: the measuring half of the line cache's interface (TELineCache.h).
#include "engine/port/detail/TELineCache.h"

#include "Common/Core/KVMath.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVLanguageUtils.h"
#include "engine/format/TERecords.h"
#include "engine/port/detail/TEPortFonts.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace TextEngine {
namespace {

constexpr char16_t kSpace = 0x20;
constexpr std::int64_t kNoWidthCount = 32'767;
constexpr std::int64_t kFixedPitchIdFirst = 1'000;
constexpr std::int64_t kFixedPitchIdLast = 1'499'999;
constexpr double kClassSize = 12.0;
constexpr std::int16_t kLowClassBits = 0x0F;
// Bounds within which advance * count is a whole number a double holds exactly.
constexpr double kWholeAdvanceLimit = 1e9;
constexpr std::int64_t kWholeCountLimit = 1'000'000;

std::int64_t CountSpaces(const char16_t* chars, std::int64_t count) {
    return chars ? std::count(chars, chars + count, kSpace) : 0;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Names(const std::string& lowered, const char* word) {
    return lowered.find(Lowered(word)) != std::string::npos;
}

std::map<std::string, std::int16_t>& FamilyClasses() {
    static std::map<std::string, std::int16_t> classes;
    return classes;
}

bool IsFixedPitchIdentifier(std::int64_t identifier) {
    return identifier >= kFixedPitchIdFirst && identifier <= kFixedPitchIdLast;
}

// Writes family into the record's name in the counted form (at most 62 units).
void StoreFamilyName(const std::string& family, FontRecord* record) {
    const std::u16string units = QString::fromStdString(family).toStdU16String();
    const auto length = std::min<std::size_t>(units.size(), kFontNameMaxLength);
    std::fill(std::begin(record->name), std::end(record->name), 0);
    record->name[0] = static_cast<std::uint16_t>(length);
    for (std::size_t i = 0; i < length; ++i) record->name[i + 1] = units[i];
    record->fontFlags &= ~kFontNameTerminated;
}

// The class of the current font's face, remembered for the last face asked about.
std::int16_t FaceClass(const std::shared_ptr<const FontFace>& face) {
    static std::shared_ptr<const FontFace> lastFace;
    static std::int16_t lastClass = kFontClassOther;
    if (face != lastFace) {
        lastClass = ClassifyFontFamily(face->GetResolvedFamily(), face->IsMonospace());
        lastFace = face;
    }
    return lastClass;
}

KeyboardLanguageSource& LanguageSource() {
    static KeyboardLanguageSource source;
    return source;
}

bool IsFixedPitch(const PortFontEntry& entry) {
    return (GetFontClass(entry, nullptr) & kLowClassBits) == kFontClassCourier;
}

// The advance of every character of a fixed-pitch font, unscaled.
double UnscaledFixedAdvance(const PortFontEntry& entry) {
    return KVMath::Round(entry.font->GetSize() * KVAppFonts::kScreenplayAdvanceEm);
}

// Whether count positions k * advance are whole numbers that stepping in integers gives exactly.
bool StepsInIntegers(double advance, std::int64_t count) {
    return std::trunc(advance) == advance && std::fabs(advance) <= kWholeAdvanceLimit &&
           count <= kWholeCountLimit;
}

void FixedPitchPath(const Document* doc, const PortFontEntry& entry, const char16_t* chars,
                    std::int64_t count, double extra, float* positions, bool scaled) {
    double advance = UnscaledFixedAdvance(entry);
    if (scaled) {
        const ShapedLinePtr line = CachedLine(MakeRunString(doc, chars, count, true));
        advance = line ? KVMath::Round(line->OffsetOfIndex(1) - line->OffsetOfIndex(0)) : 0;
    }
    MeasureFixedPitchPositions(chars, count, advance, extra, positions);
}

}  // namespace

// ---- Positions -----------------------------------------------------------------------------

void PositionsFromLine(const ShapedLine& line, const char16_t* chars, std::int64_t count, double extra,
                       float* positions) {
    if (count < 0) count = 0;
    std::fill(positions, positions + count, 0.0f);
    const std::int64_t spaces = CountSpaces(chars, count);
    const double perSpace = spaces > 0 ? extra / static_cast<double>(spaces) : 0.0;
    // While the clusters rise, a character's further glyphs follow its first, so the character
    // placed last tells a further glyph; otherwise every character placed is marked.
    const bool rising = line.ClustersRise();
    std::vector<bool> placed(rising ? 0 : static_cast<std::size_t>(count), false);
    std::int64_t placedLast = -1;
    double d = 0;
    bool first = true;
    float previousX = 0;
    line.ForEachGlyph([&](const ShapedGlyph& glyph) {
        const std::int64_t i = glyph.cluster;
        const double x = (glyph.advance == 0 && !first) ? previousX : glyph.x;
        first = false;
        previousX = glyph.x;
        if (i >= count) return;  // a glyph of no character of this run
        const auto position = static_cast<float>(x + d);
        if (rising ? i == placedLast : placed[static_cast<std::size_t>(i)]) {
            positions[i] = std::min(positions[i], position);
            return;
        }
        positions[i] = position;
        if (rising) {
            placedLast = i;
        } else {
            placed[static_cast<std::size_t>(i)] = true;
        }
        if (chars[i] == kSpace) d += perSpace;
    });
    // Characters without a glyph of their own (the second unit of a pair) sit at the position of
    // the character before them.
    float lastNonZero = count > 0 ? positions[0] : 0.0f;
    for (std::int64_t k = 1; k < count; ++k) {
        if (positions[k] == 0.0f) {
            positions[k] = std::trunc(lastNonZero);
        } else {
            lastNonZero = positions[k];
        }
    }
    // The width takes the spaces' extra too, so that it stays past the last character.
    if (count != kNoWidthCount) positions[count] = static_cast<float>(line.Width() + spaces * perSpace);
}

void MeasureFixedPitchPositions(const char16_t* chars, std::int64_t count, double advance, double extra,
                                float* positions) {
    if (count < 0) count = 0;
    if (extra == 0) {
        // No justification: every position is a multiple of the advance. A whole advance (the
        // usual, rounded one) steps in integers, which give the same values.
        if (StepsInIntegers(advance, count)) {
            const auto step = static_cast<std::int64_t>(advance);
            std::int64_t x = 0;
            for (std::int64_t k = 0; k <= count; ++k, x += step) positions[k] = static_cast<float>(x);
            return;
        }
        for (std::int64_t k = 0; k <= count; ++k)
            positions[k] = static_cast<float>(static_cast<double>(k) * advance + 0.0);
        return;
    }
    const std::int64_t spaces = CountSpaces(chars, count);
    const double perSpace = spaces > 0 ? extra / static_cast<double>(spaces) : 0.0;
    double spaceExtra = 0;
    for (std::int64_t k = 0; k <= count; ++k) {
        positions[k] = static_cast<float>(static_cast<double>(k) * advance + spaceExtra);
        if (k < count && chars[k] == kSpace) spaceExtra += perSpace;
    }
}

bool WholeFixedPitchAdvance(std::int64_t count, bool scaled, std::int64_t* step) {
    if (scaled || count < 0) return false;
    const PortFontEntry& entry = CurrentFontEntry();
    if (!entry.font || !IsFixedPitch(entry)) return false;
    const double advance = UnscaledFixedAdvance(entry);
    if (!StepsInIntegers(advance, count)) return false;
    *step = static_cast<std::int64_t>(advance);
    return true;
}

void MeasureRunPositions(const Document* doc, const char16_t* chars, std::int64_t count, double extra,
                         float* positions, bool scaled) {
    if (!positions) return;
    if (count < 0 || !chars) count = 0;
    const PortFontEntry& entry = CurrentFontEntry();
    if (!entry.font) {
        std::fill(positions, positions + count + 1, 0.0f);
        return;
    }
    if (IsFixedPitch(entry)) {
        FixedPitchPath(doc, entry, chars, count, extra, positions, scaled);
        return;
    }
    const ShapedLinePtr line = CachedLine(MakeRunString(doc, chars, count, scaled));
    PositionsFromLine(line ? *line : ShapedLine{}, chars, count, extra, positions);
}

std::int64_t MeasureWidthTo(const Document* doc, const char16_t* chars, std::int64_t index, bool scaled) {
    if (index <= 0 || !chars) return 0;
    std::vector<float> positions(static_cast<std::size_t>(index) + 1);
    MeasureRunPositions(doc, chars, index, 0, positions.data(), scaled);
    return static_cast<std::int64_t>(positions[static_cast<std::size_t>(index)]);
}

// ---- Font classes --------------------------------------------------------------------------

std::int16_t ClassifyFontFamily(const std::string& family, bool monospace) {
    auto& classes = FamilyClasses();
    auto it = classes.find(family);
    if (it != classes.end()) return it->second;
    const std::string lowered = Lowered(family);
    std::int16_t result = monospace ? kFontClassFixedPitch : kFontClassOther;
    if (Names(lowered, "Courier")) result = kFontClassCourier;
    if (Names(lowered, "Devanagari")) result = kFontClassDevanagari;
    if (Names(lowered, "Korvel")) result |= kFontClassApplication;
    classes.emplace(family, result);
    return result;
}

void ResetFamilyClasses() {
    FamilyClasses().clear();
}

void ClassifyFontFamily(FontRecord* record) {
    if (!record) return;
    ForgetFontsOfAnEarlierTable();
    const std::string family = FontRecordName(*record);
    auto& classes = FamilyClasses();
    auto it = classes.find(family);
    if (it != classes.end()) {
        record->fontValue6 = it->second;
        return;
    }
    // The class of the face the name resolves to, as FaceClass finds it when the font is in use,
    // kept under the record's name (a name with no family resolves to a face too).
    std::shared_ptr<const FontFace> face = FontFace::Open({family, 0}, kClassSize);
    const std::int16_t result = face ? ClassifyFontFamily(face->GetResolvedFamily(), face->IsMonospace())
                                     : ClassifyFontFamily(family, false);
    classes.emplace(family, result);
    record->fontValue6 = result;
}

std::int16_t GetFontClass(const PortFontEntry& entry, FontRecord* record) {
    if (!entry.font) return kFontClassOther;
    std::int16_t result = FaceClass(entry.font);
    if (result == kFontClassOther && (IsFixedPitchIdentifier(entry.identifier) || entry.font->IsMonospace()))
        result = kFontClassFixedPitch;
    if (record) {
        StoreFamilyName(entry.font->GetFamily(), record);
        record->fontValue6 = result;
    }
    return result;
}

bool IsFixedPitchFont(const PortFontEntry& entry) {
    if (IsFixedPitchIdentifier(entry.identifier)) return true;
    return entry.font && (entry.font->IsScreenplayFace() || entry.font->IsMonospace());
}

// ---- Keyboard ------------------------------------------------------------------------------

void SetKeyboardLanguageSource(KeyboardLanguageSource source) {
    LanguageSource() = std::move(source);
}

std::int16_t KeyboardLocaleCode() {
    const KeyboardLanguageSource& source = LanguageSource();
    const int language = source ? source() : KVLanguageUtils().GetKeyboardLanguage();
    return static_cast<std::int16_t>(language & 0xFF);
}

}  // namespace TextEngine
