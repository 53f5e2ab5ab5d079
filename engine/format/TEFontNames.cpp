/*
 * Gives a font record's two names as views that point into the record, with no copy made, and
 * turns a zero-terminated name into the counted form in place. A separate bit of fontFlags tells
 * the form of each name.
 */
#include "engine/format/TEFontNames.h"

#include <algorithm>
#include <cstring>

namespace TextEngine {

FontNameView ReadFontName(const std::uint16_t (&name)[kFontNameUnits], bool terminated) {
    if (terminated) {
        std::int64_t length = 0;
        while (length < kFontNameUnits && name[length] != 0) ++length;
        return {name, length};
    }
    // A damaged length unit is cut to the units the field holds after it.
    return {name + 1, std::min<std::int64_t>(name[0], kFontNameUnits - 1)};
}

FontNameView FontName(const FontRecord& font) {
    return ReadFontName(font.name, (font.fontFlags & kFontNameTerminated) != 0);
}

FontNameView FontAltName(const FontRecord& font) {
    return ReadFontName(font.altName, (font.fontFlags & kFontAltNameTerminated) != 0);
}

bool FontNamesEmpty(const FontRecord& font) {
    return FontName(font).length == 0 && FontAltName(font).length == 0;
}

void NormalizeFontName(std::uint16_t (&name)[kFontNameUnits]) {
    FontNameView view = ReadFontName(name, true);
    const std::int64_t length = std::min<std::int64_t>(view.length, kFontNameMaxLength);
    // The units move up by one over themselves, which needs memmove. The length unit is written
    // afterwards because name[0] holds the first character until then.
    std::memmove(name + 1, name, static_cast<std::size_t>(length) * sizeof(std::uint16_t));
    name[0] = static_cast<std::uint16_t>(length);
    std::fill(name + 1 + length, name + kFontNameUnits, std::uint16_t{0});
}

}  // namespace TextEngine
