#pragma once
// KMDictationPhrase: the byte tests of the dictation grammar.

#include <string>
#include <string_view>

// ASCII letters fold; every other byte is compared as it is.
namespace KMDictationPhrase {

bool EqualsNoCase(std::string_view a, std::string_view b);
bool BeginsNoCase(std::string_view text, std::string_view prefix);
bool EndsNoCase(std::string_view text, std::string_view suffix);
// Tab, carriage return and space off both ends.
std::string Trim(std::string_view text);
// The first place where the word stands as a whole word (case matters), npos when none.
std::size_t FindWord(std::string_view text, std::string_view word);
// Whether the text at the offset is followed by nothing or a space.
bool EndsWordAt(std::string_view text, std::size_t offset);

}  // namespace KMDictationPhrase
