#pragma once
// The default character-information procedure of a style (its fifth procedure): the class bits of
// one character (blanks, breaks beside it, word classes, controls, quotes, case); the port's case
// conversion is public (TECaseMapping.h). Unicode properties come from ICU.

#include "engine/format/TERecords.h"
#include "engine/port/TECaseMapping.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct RunWalker;

// Class bits of the character at index of chars (count characters starting at document offset
// textOffset, or -1 when unknown), masked by mask.
std::uint32_t CharInfo(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t textOffset,
                       std::int64_t count, std::int64_t index, std::uint32_t mask);

// Whether the walker's style run ends after the character at document offset and the next run's
// font is of another kind (another fontValue4): CharInfo makes that character a break
// opportunity.
bool FontKindChangesAfter(const RunWalker* walker, std::int64_t offset);

// Whether the classes of the walker's style are the port's own: the style classifies through
// CharInfo, one unit per character, is not hidden, and the document keeps character classes as
// they are. Beside such characters the port's line-breaking rules (TELineBreaks.h) decide where
// a line may break; elsewhere the classes the style's procedure answers decide.
bool PortClassifies(const Document* doc, const RunWalker* walker);

// Whether CharInfo's answer for a character of the walker's style follows from the text alone
// wherever the character is not the last of its style run: the style has the port's
// character-information and measuring procedures, one unit per character, is neither hidden
// nor split into unit places, its font is not of the Unicode kind, and the document keeps
// character classes as they are. CharInfoWithinRun then gives the answer without a walker.
bool CharInfoNeedsOnlyText(const Document* doc, const RunWalker* walker);
// CharInfo's answer for a character of such a style that is not the last of its style run.
std::uint32_t CharInfoWithinRun(Document* doc, const char16_t* chars, std::int64_t count, std::int64_t index,
                                std::uint32_t mask);

// CharInfoWithinRun's answers for the units 0 to kAsciiClassCount - 1 under mask, with the
// document's special characters: looked up rather than worked out for each character. Valid
// until the next call.
inline constexpr int kAsciiClassCount = 128;
const std::uint32_t* AsciiCharInfoWithinRun(Document* doc, std::uint32_t mask);

// The class word of a character's Unicode general category (categories numbered as the port's
// character property does: 5 non-spacing mark ... 26 math symbol; others answer 0x0001).
std::uint16_t GeneralCategoryClass(int category);
// The general category of a code point in that numbering.
int GeneralCategory(char32_t character);

}  // namespace TextEngine
