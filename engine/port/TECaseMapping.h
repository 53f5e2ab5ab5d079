#pragma once
// The port's case conversion of UTF-16 units, as the engine draws and measures all-caps and
// all-lower styles and as the text objects capitalise typed letters. Unicode's own mappings (ICU,
// root locale); a unit whose mapping is longer keeps the mapping's first units.

#include <cstdint>

namespace TextEngine {

// The first unit of the upper-case (lower-case) form of the one-character string.
char16_t UpperCaseChar(char16_t character);
char16_t LowerCaseChar(char16_t character);
// The first count units of the string's upper-case (upper) or lower-case form; units the
// conversion does not reach are copied unchanged. out may equal chars.
enum class CaseForm : bool { kLower = false, kUpper = true };
void ConvertCase(const char16_t* chars, std::int64_t count, char16_t* out, CaseForm form);

}  // namespace TextEngine
