#pragma once
// KVWordSeparators: reads the words of a text as the spell checking and the macro and alias
// triggers see them.

#include <cstdint>
#include <set>

#include "Common/Strings/KVString.h"

class KVPositionSpec;
class KVTextInterface;

// Reads words of a text one after another. Words are separated by the process-wide set of
// separators: space, line feed, tab, / ` ~ @ # ^ & * ( ) = + " { } [ ] |, the ellipsis U+2026,
// the curly double quotes U+201C and U+201D and 0. The carriage return and the sentence
// punctuation are not in the set: a carriage return ends the word it follows.
class KVWordSeparators {
public:
    // Whether the sentence punctuation (carriage return ! , . ; ?) counts as a separator too.
    enum class Punctuation { kNotSeparating, kSeparating };

    // One word found by NextWord.
    struct WordInfo {
        KVString word;           // UTF-8, curly quotes straightened
        std::int32_t start = 0;  // offset of its first code unit
        std::int32_t end = 0;    // offset after its last code unit
        bool found = false;      // false when only separators were left
    };

    // The longest word NextWord answers, in UTF-16 code units.
    static constexpr int kMaxWordLength = 255;

    // Reads `text` (not owned; null reads nothing).
    explicit KVWordSeparators(KVTextInterface* text);

    // True when c is a separator, or with kSeparating one of the sentence punctuation marks.
    static bool IsSeparator(char16_t c, Punctuation punctuation);
    // The separator set (25 code units).
    static const std::set<char16_t>& GetSeparatorSet();

    // The first word at or after the offset (clamped to the text). Empty when there is no text.
    WordInfo NextWord(int offset) const;
    // The same at a position resolved against the text; empty for a null position.
    WordInfo NextWord(const KVPositionSpec* position) const;

private:
    // The code unit at the offset; a space at the end of the text or when the text gives none.
    char16_t CharacterAt(int offset) const;

    KVTextInterface* mText;
};
