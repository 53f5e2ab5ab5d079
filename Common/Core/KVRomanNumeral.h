#pragma once
// KVRomanNumeral: numbers written as roman numerals (page numbers such as i, ii, iii) and back.

#include <cstdint>
#include <iosfwd>
#include <string>

// A number that writes itself in upper-case roman numerals, with the two conversions that text
// objects take as plain function pointers: number to lower-case roman text and roman text (either
// case) to number.
class KVRomanNumeral {
public:
    // Numbers above this are written in decimal digits instead: a run of "M" for each thousand
    // would otherwise grow without bound (4,294,967 letters for the largest unsigned number).
    static constexpr std::uint32_t kMaxRomanValue = 100000;

    KVRomanNumeral() = default;
    explicit KVRomanNumeral(std::uint32_t number) : mNumber(number) {}

    std::uint32_t GetNumber() const { return mNumber; }

    // The upper-case roman text: one "M" per thousand, then the hundreds, tens and ones digits
    // (0 gives the empty text, 4000 gives MMMM). Above kMaxRomanValue the decimal digits.
    std::string ToString() const;

    // Lower-case roman text of v (14 gives xiv). Zero and negative numbers give the empty text;
    // numbers above kMaxRomanValue give their decimal digits.
    static std::string NumberToText(const int& v);

    // The value of a roman numeral in either case: an optional run of M, then at most one hundreds,
    // one tens and one ones digit, each the longest that matches, and nothing else (no blanks).
    // Answers -1 for any other text, the empty text included, and for values beyond int.
    static int TextToNumber(const std::string& s);

    // Reads one unsigned decimal number into the numeral (the lexical_cast target form).
    friend std::istream& operator>>(std::istream& in, KVRomanNumeral& numeral);
    friend std::ostream& operator<<(std::ostream& out, const KVRomanNumeral& numeral);

private:
    std::uint32_t mNumber = 0;
};
