#pragma once
// Reading the family names of a font record, which are stored either counted (the length in the
// first unit) or zero-terminated, and bringing a name to the counted form.

#include "engine/format/TERecords.h"

#include <cstdint>

namespace TextEngine {

// A name in either form, as its units: the counted form (length unit first, at most 62 units
// after it) unless terminated says it is zero-terminated. Lengths read from the record are cut
// to the field's room.
struct FontNameView {
    const std::uint16_t* units = nullptr;
    std::int64_t length = 0;
};
FontNameView ReadFontName(const std::uint16_t (&name)[kFontNameUnits], bool terminated);
FontNameView FontName(const FontRecord& font);
FontNameView FontAltName(const FontRecord& font);
bool FontNamesEmpty(const FontRecord& font);
// Turns a zero-terminated name into the counted form in place (at most 62 units, the rest
// zeroed).
void NormalizeFontName(std::uint16_t (&name)[kFontNameUnits]);

}  // namespace TextEngine
