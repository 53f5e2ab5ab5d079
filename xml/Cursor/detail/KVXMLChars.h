#pragma once
// KVXMLChars: the conversions between the interface's UTF-8 texts and the library's UTF-16.

#include <string>

namespace KVXMLChars {

// UTF-8 to UTF-16 keeping only the characters XML 1.0 allows: #x9, #xA, #xD, #x20-#xD7FF,
// #xE000-#xFFFD and #x10000-#x10FFFF (as surrogate pairs). Everything else, lone surrogates and
// malformed byte sequences included, is dropped; nothing is escaped or replaced.
std::u16string ToCleanUTF16(const std::string& utf8);

// UTF-16 to UTF-8; a lone surrogate (which no parsed document holds) is dropped.
std::string ToUTF8(const char16_t* units);

// UTF-8 to UTF-16 without cleaning (names, encodings, identifiers).
std::u16string ToUTF16(const std::string& utf8);

// The text with the disallowed characters removed, UTF-8 in and out.
std::string Clean(const std::string& utf8);

}  // namespace KVXMLChars
