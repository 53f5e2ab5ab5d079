/*
 * Converts text between UTF-8 and UTF-16 through ICU and maps letter case in place. Both
 * conversions ask ICU for the length first and then fill a buffer of exactly that size; a failure
 * in either pass gives an empty result. MapCase carries word and sentence state from unit to unit,
 * while MapRange clamps its indexes and handles the upper and lower modes itself, because they
 * need no such state.
 */
#include "FolioText/Utils/KVFolioStrings.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace {

bool IsSentenceEnd(char16_t unit) {
    return unit == u'.' || unit == u'!' || unit == u'?';
}

bool IsWordCharacter(char16_t unit) {
    return u_isalnum(unit) || unit == u'\'';
}

char16_t Upper(char16_t unit) {
    return static_cast<char16_t>(u_toupper(unit));
}

char16_t Lower(char16_t unit) {
    return static_cast<char16_t>(u_tolower(unit));
}

char16_t MapUnit(int mode, char16_t unit, bool wordStart, bool sentenceStart) {
    if (!u_isalpha(unit)) return unit;
    switch (mode) {
        case kTitleCase:
            return wordStart ? Upper(unit) : Lower(unit);
        case kLowerCase:
            return Lower(unit);
        case kUpperCase:
            return Upper(unit);
        case kSentenceCase:
            return sentenceStart ? Upper(unit) : Lower(unit);
        default:
            return u_islower(unit) ? Upper(unit) : Lower(unit);
    }
}

void MapRange(int mode, KVFolioString& units, int first, int end) {
    const int size = static_cast<int>(units.size());
    // With 5 units, first -2 and end 9 become 0 and 5. First 4 with end 2 leaves nothing to map
    // and returns below.
    const int to = end < 0 ? size : std::min(end, size);
    const int from = std::clamp(first, 0, size);
    if (from >= to) return;
    if (mode == kUpperCase || mode == kLowerCase) {
        // Each unit maps on its own: ASCII letters, most of a script, by their code, the rest as
        // MapCase maps them.
        const char16_t first = mode == kUpperCase ? u'a' : u'A';
        for (char16_t* unit = units.data() + from; unit < units.data() + to; ++unit) {
            // The 16-bit subtraction wraps to a large number for units below the first letter, so
            // one comparison checks both ends of the alphabet. Upper-casing "c" (0x63) gives 0x63
            // - 0x61 = 2, which is under 26, and flipping bit 0x20 makes it 0x43, "C".
            if (*unit >= 0x80)
                *unit = MapUnit(mode, *unit, false, false);
            else if (static_cast<char16_t>(*unit - first) < 26)
                *unit = static_cast<char16_t>(*unit ^ 0x20);
        }
        return;
    }
    MapCase(mode, units.data() + from, units.data() + to);
}

}  // namespace

KVFolioString ToFolioString(const KVString& text) {
    const std::string& bytes = text.StdString();
    const auto length = static_cast<int32_t>(std::strlen(bytes.c_str()));
    if (length == 0) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strFromUTF8(nullptr, 0, &needed, bytes.data(), length, &status);
    // Measuring without a buffer makes ICU report an overflow even for valid text, so that status
    // is expected here and only other failures end the conversion.
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    KVFolioString units(static_cast<std::size_t>(needed), u'\0');
    // ICU calls do nothing when the status passed in is already a failure, so the overflow from
    // measuring must be cleared first.
    status = U_ZERO_ERROR;
    u_strFromUTF8(units.data(), needed, nullptr, bytes.data(), length, &status);
    return U_SUCCESS(status) ? units : KVFolioString();
}

std::string FromFolioString(const KVFolioString& units) {
    // Without a zero unit find answers npos, the largest size, and the minimum is then the whole
    // length.
    const auto length = static_cast<int32_t>(std::min(units.find(u'\0'), units.size()));
    if (length == 0) return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t needed = 0;
    u_strToUTF8(nullptr, 0, &needed, units.data(), length, &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return {};
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(bytes.data(), needed, nullptr, units.data(), length, &status);
    return U_SUCCESS(status) ? bytes : std::string();
}

void RemoveEmbeddedMarks(KVFolioString& units) {
    constexpr std::u16string_view kEmbeddedMark = u"[]";
    for (std::size_t at = units.find(kEmbeddedMark); at != std::u16string::npos;
         at = units.find(kEmbeddedMark, at))
        units.erase(at, kEmbeddedMark.size());
}

void UpperCaseFolioString(KVFolioString& units, int first, int end) {
    MapRange(kUpperCase, units, first, end);
}

void LowerCaseFolioString(KVFolioString& units, int first, int end) {
    MapRange(kLowerCase, units, first, end);
}

// One pass with two flags: a word starts after any unit that is neither alphanumeric nor an
// apostrophe, a sentence after ".", "!" or "?"; a mapped alphanumeric unit ends both.
void MapCase(int mode, char16_t* first, char16_t* last) {
    // Both flags start set, so the first letter of the range counts as a word and sentence start
    // whatever text stands before it.
    bool wordStart = true;
    bool sentenceStart = true;
    for (char16_t* unit = first; unit < last; ++unit) {
        if (IsSentenceEnd(*unit)) sentenceStart = true;
        // An apostrophe hands the flag on unchanged. In title case "don't go" becomes "Don't Go":
        // after "n" the flag is clear and the apostrophe keeps it so for "t", while the space sets
        // it for "g".
        const bool handedOn = IsWordCharacter(*unit) ? wordStart : true;
        *unit = MapUnit(mode, *unit, handedOn, sentenceStart);
        if (u_isalnum(*unit)) {
            wordStart = false;
            sentenceStart = false;
        } else {
            wordStart = handedOn;
        }
    }
}
