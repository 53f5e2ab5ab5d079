/*
 * Compares and cuts phrases byte by byte, with no locale involved; the prefix and suffix tests
 * reduce to EqualsNoCase, and FindWord relies on EndsWordAt for the right edge of a word.
 */
#include "aids/dictation/KMDictationPhrase.h"

namespace KMDictationPhrase {

namespace {

char Fold(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

bool BeginsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsNoCase(std::string_view text, std::string_view suffix) {
    // The length test must come first: the subtraction is unsigned, so a longer suffix would wrap
    // to a huge offset and substr would throw.
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string Trim(std::string_view text) {
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && IsBlank(text[start])) ++start;
    while (end > start && IsBlank(text[end - 1])) --end;
    return std::string(text.substr(start, end - start));
}

bool EndsWordAt(std::string_view text, std::size_t offset) {
    return offset >= text.size() || IsBlank(text[offset]);
}

std::size_t FindWord(std::string_view text, std::string_view word) {
    // A hit inside a longer word is passed over and the search resumes one byte on. In "essays
    // says" the hit at 2 follows an "s"; the one at 7 follows a space and ends the text, so 7 is
    // returned.
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool startsWord = at == 0 || IsBlank(text[at - 1]);
        if (startsWord && EndsWordAt(text, at + word.size())) return at;
    }
    return std::string_view::npos;
}

}  // namespace KMDictationPhrase
