#pragma once
// The class bits of a character: what a style's character-information procedure answers for one
// character in its context (the query passes a mask of the bits it wants), and what the measuring
// procedure reports in the low 16 bits of its class word per character. Every part of the engine
// names a bit by the one name given here.

#include <cstdint>

namespace TextEngine {

enum CharClassBit : std::uint32_t {
    kCharSpace = 0x01,               // a space: separates words, hangs at a line's end
    kCharBreakOpportunity = 0x02,    // a line (and a text block) may break after it
    kCharWordSeparator = 0x04,       // ends a word
    kCharWordBreak = 0x08,           // a break inside a word (character 31, which takes no width)
    kCharStaysOnLine = 0x10,         // a break next to it goes after it
    kCharWordCharacter = 0x20,       // part of a word
    kCharControl = 0x40,             // a control character (below 32); the separator of class ranges
    kCharDelete = 0x80,              // the delete character
    kCharParagraphBreak = 0x100,     // the carriage return of the engine settings
    kCharLineFeed = 0x200,           // their line feed
    kCharTab = 0x400,                // their tab
    kCharFirstUnit = 0x800,          // the first unit of a character of several units
    kCharLastUnit = 0x1000,          // its last unit
    kCharMiddleUnit = 0x2000,        // its other units, and combining marks
    kCharRectBreak = 0x4000,         // character 14: the line ends its page rectangle
    kCharPageBreak = 0x8000,         // the form feed: the line ends its page
    kCharNotLineEnd = 0x10000,       // a line may not end after it
    kCharNotLineStart = 0x20000,     // a line may not start with it
    kCharDecimalPoint = 0x80000,     // the decimal point
    kCharUpperCase = 0x100000,       // an upper-case letter
    kCharPlain = 0x200000,           // none of the special kinds above
    kCharUnicode = 0x1000000,        // classed by its Unicode category
    kCharSeveralUnits = 0x2000000,   // a unit of a style with several units per character
    kCharSmartQuote = 0x4000000,     // a quote to be made typographic
    kCharSingleQuote = 0x8000000,    // with kCharSmartQuote: single rather than double
    kCharOpeningQuote = 0x10000000,  // a typographic opening quote
    kCharClosingQuote = 0x20000000,  // a typographic closing quote
};

// Units that continue the character before them (the later units of a character of several units,
// combining marks): they never start or end a range, a selection or a block.
inline constexpr std::uint32_t kCharIgnorable = kCharLastUnit | kCharMiddleUnit;
// Every quote bit.
inline constexpr std::uint32_t kCharQuoteBits =
    kCharSmartQuote | kCharSingleQuote | kCharOpeningQuote | kCharClosingQuote;

}  // namespace TextEngine
