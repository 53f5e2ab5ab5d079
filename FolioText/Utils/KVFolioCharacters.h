#pragma once
// Character access and character classes over an engine document, as the smart copy and paste
// code and the paste operations ask them. Classes are ICU's.

#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace KVFolioUtils {

// Classes a character may be asked for; they combine.
enum CharacterClass : unsigned {
    kClassPunctuation = 1,  // u_ispunct
    kClassWhiteSpace = 2,   // u_isWhitespace
    kClassSpace = 4,        // u_isspace
};

// The UTF-16 unit at a UTF-16 offset; 0 outside the text.
char16_t GetCharacterAt(TextEngine::MemoryRef document, std::int64_t offset);
// Whether the unit at offset belongs to any of the classes; false outside [0, text length).
bool IsCharacterOfClass(TextEngine::MemoryRef document, std::int64_t offset, unsigned classes);
// Punctuation, white space or space.
bool IsSeparator(TextEngine::MemoryRef document, std::int64_t offset);
// Space or white space.
bool IsSpace(TextEngine::MemoryRef document, std::int64_t offset);
// The class test on one unit.
bool IsUnitOfClass(char16_t unit, unsigned classes);

}  // namespace KVFolioUtils
