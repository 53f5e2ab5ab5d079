/*
 * Finds the next word of a text by skipping separators and then collecting units up to a
 * separator, a carriage return or the length limit. CharacterAt reads the text unit by unit, and
 * IsSeparator decides with one shared set, to which sentence punctuation is added only on request.
 */
#include "Common/Text/KVWordSeparators.h"

#include <algorithm>
#include <array>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextInterface.h"

namespace {

// The table the separator set is made from ("&" appears twice, so the set holds 25 units).
constexpr std::array<char16_t, 26> kSeparatorTable = {
    u' ', 10,   9,    u'/', u'`', u'~', u'@', u'#', u'^', u'&',   u'*',   u'(',   u')',
    u'=', u'+', u'"', u'{', u'}', u'[', u']', u'|', u'&', 0x2026, 0x201C, 0x201D, 0};

constexpr char16_t kCarriageReturn = 13;

// NextWord does not ask for these to separate, so punctuation stays attached: from offset 0, "
// INT. HOUSE" gives "INT." with start 2 and end 6.
bool IsSentencePunctuation(char16_t c) {
    return c == kCarriageReturn || c == u'!' || c == u',' || c == u'.' || c == u';' || c == u'?';
}

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

KVWordSeparators::KVWordSeparators(KVTextInterface* text) : mText(text) {
    GetSeparatorSet();
}

// Made on first use, so that a separator test before any reader exists sees the full set.
const std::set<char16_t>& KVWordSeparators::GetSeparatorSet() {
    static const std::set<char16_t> separators(kSeparatorTable.begin(), kSeparatorTable.end());
    return separators;
}

bool KVWordSeparators::IsSeparator(char16_t c, Punctuation punctuation) {
    if (GetSeparatorSet().contains(c)) return true;
    return punctuation == Punctuation::kSeparating && IsSentencePunctuation(c);
}

// Needs a text and a non-negative offset, which NextWord ensures. The space answered at the end or
// for an empty result is itself a separator.
char16_t KVWordSeparators::CharacterAt(int offset) const {
    if (offset >= mText->GetTextSize()) return u' ';
    const KVString::UTF16String unit = mText->GetUnicodeText(KVRangeSpec(offset, offset + 1), true, true);
    return unit.empty() ? u' ' : unit.front();
}

KVWordSeparators::WordInfo KVWordSeparators::NextWord(const KVPositionSpec* position) const {
    if (!mText || !position) return {};
    return NextWord(mText->GetOffset(*position));
}

KVWordSeparators::WordInfo KVWordSeparators::NextWord(int offset) const {
    WordInfo info;
    if (!mText) return info;
    const int n = mText->GetTextSize();
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    // An offset past the end becomes n, and no word is found.
    int i = std::clamp(offset, 0, std::max(n, 0));
    while (i < n && IsSeparator(CharacterAt(i), Punctuation::kNotSeparating)) ++i;
    info.start = i;
    if (i >= n) return info;
    info.found = true;

    KVString::UTF16String units(1, CharacterAt(i));
    int j = i + 1;
    // A carriage return closes a word and belongs to it: "Hi\rYo" gives "Hi\r" with end 3. One met
    // at the start is a word by itself, so nothing is collected after it.
    if (units.front() != kCarriageReturn) {
        for (; j < n && static_cast<int>(units.size()) < kMaxWordLength; ++j) {
            const char16_t c = CharacterAt(j);
            if (IsSeparator(c, Punctuation::kNotSeparating)) break;
            units.push_back(c);
            if (c == kCarriageReturn) {
                ++j;
                break;
            }
        }
        // A word cut at the length limit keeps whole characters: a lone leading surrogate
        // would turn into a replacement character.
        if (static_cast<int>(units.size()) == kMaxWordLength && IsHighSurrogate(units.back())) {
            // Stepping j back as well leaves the whole surrogate pair to a search that goes on
            // from end.
            units.pop_back();
            --j;
        }
    }
    // The end is exclusive and counts units of the text, not of the converted word.
    info.end = j;
    info.word = KVString::FromUTF16(units);
    info.word.StraightenQuotes();
    return info;
}
