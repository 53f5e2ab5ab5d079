/*
 * Converts colours between their channels and their other forms: hex text, menu names, unit
 * components, older palette values and stream values. Menu names and legacy values come from
 * constant tables, and a name missing from the menu table falls through to the hex parser. None
 * and Unset lie outside the channel range, so the hex form handles them separately. The standard
 * greys and the selection colour share one changeable record, which SelectionColor and
 * InitializeStandardColors write.
 */
#include "Common/Graphics/KVColor.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Common/Graphics/KVSystemColorSource.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

namespace {

struct NamedColor {
    const char* name;
    const char* upperName;
    KVColor color;
};

// The colour-menu palette, in menu order.
constexpr std::array<NamedColor, 15> kNamedColors = {{
    {"None", "NONE", KVColor::None},
    {"Pink", "PINK", KVColor::Pink},
    {"Red", "RED", KVColor::Red},
    {"Orange", "ORANGE", KVColor::Orange},
    {"Yellow", "YELLOW", KVColor::Yellow},
    {"Lime", "LIME", KVColor::Lime},
    {"Green", "GREEN", KVColor::Green},
    {"Mint", "MINT", KVColor::Mint},
    {"Aqua", "AQUA", KVColor::Aqua},
    {"Blue", "BLUE", KVColor::Blue},
    {"Violet", "VIOLET", KVColor::Violet},
    {"Purple", "PURPLE", KVColor::Purple},
    {"Gray", "GRAY", KVColor::Gray},
    {"Black", "BLACK", KVColor::Black},
    {"White", "WHITE", KVColor::White},
}};

// Old palette colours of earlier formats and the named colour each one became.
constexpr std::array<std::pair<KVColor, KVColor>, 24> kLegacyColors = {{
    {{0xFFFF, 0x0000, 0x0000}, KVColor::Red},    {{0xFBFB, 0xC1C1, 0xC1C1}, KVColor::Red},
    {{0x0000, 0xFFFF, 0x0000}, KVColor::Green},  {{0x1F21, 0xB793, 0x1431}, KVColor::Lime},
    {{0xC0C0, 0xEFEF, 0xBDBD}, KVColor::Green},  {{0x0000, 0x0000, 0xFFFF}, KVColor::Blue},
    {{0xB7B7, 0xDFDF, 0xFDFD}, KVColor::Blue},   {{0x8080, 0x8080, 0x8080}, KVColor::Gray},
    {{0xD3D3, 0xD3D3, 0xD3D3}, KVColor::Gray},   {{0xFFFF, 0x0000, 0xFFFF}, KVColor::Purple},
    {{0xFFFF, 0xC8C8, 0x0000}, KVColor::Orange}, {{0xFFFF, 0xD8D8, 0xBFBF}, KVColor::Orange},
    {{0xFFFF, 0xAFAF, 0xAFAF}, KVColor::Pink},   {{0xFFFF, 0xFFFF, 0x0000}, KVColor::Yellow},
    {{0xFFFF, 0xF9F9, 0xB8B8}, KVColor::Yellow}, {{0x8989, 0x5757, 0xCFCF}, KVColor::Purple},
    {{0xF2D7, 0x0856, 0x84EC}, KVColor::Violet}, {{0xD0D0, 0xBCBC, 0xECEC}, KVColor::Purple},
    {{0x99FF, 0xEE55, 0x0055}, KVColor::Lime},   {{0x5533, 0xFF44, 0xEE55}, KVColor::Aqua},
    {{0x3333, 0xFFFF, 0x0000}, KVColor::Green},  {{0x3333, 0xFFFF, 0xFFFF}, KVColor::Blue},
    {{0xFFFF, 0x3333, 0xFFFF}, KVColor::Pink},   {{0xFFFF, 0x9999, 0x0000}, KVColor::Orange},
}};

constexpr KVColor Grey(std::int32_t level) {
    return KVColor(level, level, level);
}

// Selection colour used when the platform supplies none.
constexpr KVColor kFallbackSelectionColor{0xB4B4, 0xD5D5, 0xFEFE};

// The standard interface colours; constant-initialised, so they hold their load-time values
// before any code runs. InitializeStandardColors sets them again.
struct StandardColors {
    KVColor gray204 = Grey(0xCCCC);
    KVColor gray102 = Grey(0x6666);
    KVColor gray221 = Grey(0xDDDD);
    KVColor gray164 = Grey(0xA4A4);
    KVColor backgroundGray = Grey(0xECEC);
    KVColor borderGray = Grey(0xC6C6);
    KVColor rulerOutlineGray = Grey(0x8888);
    KVColor selectionColor = kFallbackSelectionColor;
};
// Can change at run time, but constinit makes the compiler refuse an initialiser that needs code,
// so other static initialisers can read the greys whatever their order.
constinit StandardColors gStandardColors;

KVColor ReadSystemSelectionColor() {
    const KVSystemColorSource* source = KVSystemColorSource::TryGetInstance();
    // A missing source yields Unset, which fails IsValid. None passes IsValid, so it needs its own
    // test; either way the fallback is returned.
    const KVColor color = source ? source->GetSelectedTextColor() : KVColor::Unset;
    return color.IsValid() && color != KVColor::None ? color : kFallbackSelectionColor;
}

std::int32_t ParseHexChannel(std::string_view digits) {
    std::int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return value;
}

// Clamps before the cast, because converting a double too large for the integer type is undefined.
// The cast drops the fraction: 0.5 gives 32767.5 and so 32767.
std::int32_t ChannelFromUnit(double component) {
    if (!(component > 0.0)) return 0;  // also NaN
    if (component > 1.0) component = 1.0;
    return static_cast<std::int32_t>(component * 65535.0);
}

}  // namespace

bool KVColor::IsValid() const {
    // As unsigned, a negative channel becomes a huge number, so one comparison checks both ends:
    // -1 turns into 0xFFFFFFFF and fails.
    const auto inRange = [](std::int32_t channel) { return static_cast<std::uint32_t>(channel) <= 0xFFFF; };
    // None has 0x10000 in each channel, one above the limit, and would fail without its own test.
    return (inRange(mRed) && inRange(mGreen) && inRange(mBlue)) || *this == None;
}

std::string KVColor::ToHexString() const {
    if (*this == Unset) return {};
    if (*this == None) return kNoneText;
    // Channels of 16 bits, as every colour made here has them, are four digits each: written
    // straight, without a format string to interpret (a save writes thousands of colours).
    const auto fits = [](std::int32_t channel) { return channel >= 0 && channel <= 0xFFFF; };
    if (fits(mRed) && fits(mGreen) && fits(mBlue)) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        std::string text(13, '#');
        std::size_t at = 1;
        // Shifts of 12, 8, 4 and 0 take the highest digit first: 0x8A79 gives 8, A, 7, 9.
        for (const std::int32_t channel : {mRed, mGreen, mBlue})
            for (int shift = 12; shift >= 0; shift -= 4) text[at++] = kDigits[(channel >> shift) & 0xF];
        return text;
    }
    // Fourteen bytes hold the 13 characters of the text form; larger channels are cut off.
    char buffer[14];
    // snprintf returns the length it wanted, so a cut is no error here: red 0x12345 with green and
    // blue 0 gives "#123450000000".
    const int length = std::snprintf(buffer, sizeof buffer, "#%.4X%.4X%.4X", static_cast<unsigned>(mRed),
                                     static_cast<unsigned>(mGreen), static_cast<unsigned>(mBlue));
    return length < 0 ? std::string() : std::string(buffer);
}

KVColor KVColor::FromHexString(const std::string& text) {
    if (text == kNoneText) return None;
    // "#" and three channels of four hex digits each, nothing else; read straight, as an open
    // reads thousands of colours.
    constexpr std::size_t kChannelDigits = 4;
    // The length test also guards the next steps: an empty text returns here before text[0] or
    // begin() + 1 is used.
    if (text.size() != 1 + 3 * kChannelDigits || text[0] != '#') return Unset;
    // from_chars would accept a minus sign and stop quietly at a bad character, so the digits are
    // checked first. The cast is needed because isxdigit is undefined for most negative values.
    if (!std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        return Unset;
    const std::string_view digits(text);
    // The channels start at 1, 5 and 9: "#FFFF8A8AD8D8" gives 0xFFFF, 0x8A8A and 0xD8D8, which is
    // Pink.
    return KVColor(ParseHexChannel(digits.substr(1, kChannelDigits)),
                   ParseHexChannel(digits.substr(1 + kChannelDigits, kChannelDigits)),
                   ParseHexChannel(digits.substr(1 + 2 * kChannelDigits, kChannelDigits)));
}

std::string KVColor::GetColorName(const KVColor& color) {
    // Only an exact match of all three channels earns a name; a colour one step away from Pink
    // gets its hex text.
    for (const NamedColor& entry : kNamedColors)
        if (entry.color == color) return entry.name;
    return color.ToHexString();
}

const std::vector<KVColor>& KVColor::GetMenuColors() {
    static const std::vector<KVColor> colors = [] {
        std::vector<KVColor> menu;
        menu.reserve(kNamedColors.size());
        for (const NamedColor& entry : kNamedColors) menu.push_back(entry.color);
        return menu;
    }();
    return colors;
}

KVColor KVColor::FromName(const std::string& name) {
    static const std::unordered_map<std::string, KVColor> byUpperName = [] {
        std::unordered_map<std::string, KVColor> table;
        for (const NamedColor& entry : kNamedColors) table.emplace(entry.upperName, entry.color);
        return table;
    }();
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto found = byUpperName.find(upper);
    // The parser gets the name as given, since it accepts either case: "pink" is found in the
    // table, "#ffff8a8ad8d8" is parsed to the same colour.
    return found != byUpperName.end() ? found->second : FromHexString(name);
}

KVColor KVColor::FromUnitComponents(double red, double green, double blue) {
    return KVColor(ChannelFromUnit(red), ChannelFromUnit(green), ChannelFromUnit(blue));
}

KVColor KVColor::MapLegacyColor(const KVColor& color) {
    // With the mapping off, an old palette value is an ordinary colour and must survive: {0xFFFF,
    // 0, 0} stays as it is, but with the mapping on it becomes Red {0xFFFF, 0x7E7E, 0x7979}.
    if (!sLegacyColorMapping) return color;
    for (const auto& [oldColor, current] : kLegacyColors)
        if (oldColor == color) return current;
    return color;
}

KVColor KVColor::Gray204() {
    return gStandardColors.gray204;
}
KVColor KVColor::Gray102() {
    return gStandardColors.gray102;
}
KVColor KVColor::Gray221() {
    return gStandardColors.gray221;
}
KVColor KVColor::Gray164() {
    return gStandardColors.gray164;
}
KVColor KVColor::BackgroundGray() {
    return gStandardColors.backgroundGray;
}
KVColor KVColor::BorderGray() {
    return gStandardColors.borderGray;
}
KVColor KVColor::RulerOutlineGray() {
    return gStandardColors.rulerOutlineGray;
}

KVColor KVColor::SelectionColor() {
    gStandardColors.selectionColor = ReadSystemSelectionColor();
    return gStandardColors.selectionColor;
}

void KVColor::InitializeStandardColors() {
    // Starts from the load-time values, replaces two of them and then assigns the whole record, so
    // the other greys return to their defaults.
    StandardColors colors;
    colors.rulerOutlineGray = Grey(0xECEC);
    colors.selectionColor = ReadSystemSelectionColor();
    gStandardColors = colors;
}

KVOStream& operator<<(KVOStream& stream, const KVColor& color) {
    // Written without a range check, so None and Unset go out as their raw channel values. The
    // order must match the reading operator, because binary streams carry no keys.
    std::int32_t red = color.GetRed();
    std::int32_t green = color.GetGreen();
    std::int32_t blue = color.GetBlue();
    return stream << KVNamedValue(red, "Red") << KVNamedValue(green, "Green") << KVNamedValue(blue, "Blue");
}

KVIStream& operator>>(KVIStream& stream, KVColor& color) {
    std::int32_t red = 0;
    std::int32_t green = 0;
    std::int32_t blue = 0;
    stream >> KVNamedValue(red, "Red") >> KVNamedValue(green, "Green") >> KVNamedValue(blue, "Blue");
    // Replaces all three channels together after the reads. Legacy mapping is not applied here; it
    // takes a separate call to MapLegacyColor.
    color = KVColor(red, green, blue);
    return stream;
}
