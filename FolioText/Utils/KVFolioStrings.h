#pragma once
// Engine strings: the conversions between the program's UTF-8 strings and the text engine's
// UTF-16 code units, and the case mapping of runs with case styles.

#include <string>

#include "Common/Strings/KVString.h"

// The text engine's characters: UTF-16 code units, without a terminating unit in the length.
using KVFolioString = std::u16string;

// How MapCase maps letters.
enum KVCaseMode : int {
    // Upper case at the start of a word (an apostrophe does not start one), else lower case.
    kTitleCase = 0,
    kLowerCase = 1,
    kUpperCase = 2,
    // Upper case at the start of a sentence (after ".", "!" or "?"), else lower case.
    kSentenceCase = 3,
    // Lower-case letters become upper case and all others lower case (as any other mode value).
    kToggleCase = 4,
};

// The UTF-16 units of the UTF-8 text up to its first zero byte (characters outside the basic
// plane as surrogate pairs); empty when the text is not valid UTF-8.
KVFolioString ToFolioString(const KVString& text);
// The UTF-8 form of the units before the first U+0000; empty when the units cannot be converted
// (an unpaired surrogate).
std::string FromFolioString(const KVFolioString& units);
// Upper-cases (lower-cases) the units in [first, end); end -1 means the end of the string. Indexes
// are clamped to the string; the length never changes.
void UpperCaseFolioString(KVFolioString& units, int first, int end = -1);
void LowerCaseFolioString(KVFolioString& units, int first, int end = -1);
// Maps the units in [first, last) in place by the mode (a KVCaseMode). Each unit maps to exactly
// one unit by ICU's simple case mapping; only alphabetic units change, so surrogate halves and
// letters without a one-unit mapping (the sharp s upper-cased) stay as they are.
void MapCase(int mode, char16_t* first, char16_t* last);
// Takes out every "[]", the two units an embedded object stands in the text as.
void RemoveEmbeddedMarks(KVFolioString& units);
// AppendUTF8 (one unit's UTF-8 bytes) comes with Common/Strings/KVString.h.
