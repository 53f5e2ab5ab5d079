#pragma once
// KMPdfContent: the text of one PDF content stream, operators and their operands.

#include <cstdint>
#include <string>
#include <string_view>

// Operands are written as the shortest text that keeps a thousandth of a unit (points on a page),
// each followed by a space; operators end with a newline. The text is kept for the page's stream.
class KMPdfContent {
public:
    KMPdfContent& Number(double value);
    KMPdfContent& Integer(std::int64_t value);
    // A name operand: `name` without its slash.
    KMPdfContent& Name(std::string_view name);
    // A glyph index as its two bytes (high first) in a literal string, the bytes a string's syntax
    // gives meaning to escaped: half the size of hex digits, before compression.
    KMPdfContent& Glyph(unsigned glyph);
    // Text written as it is: operators, brackets.
    KMPdfContent& Raw(std::string_view text) {
        mText.append(text);
        return *this;
    }
    // The operator and the end of its line.
    KMPdfContent& Op(std::string_view op) {
        mText.append(op);
        mText.push_back('\n');
        return *this;
    }

    const std::string& Text() const { return mText; }
    void Clear() { mText.clear(); }

    // The shortest text of `value` to a thousandth, without a space, appended to `out`.
    static void AppendNumber(std::string& out, double value);
    // The value as a reader takes it from Number: rounded to the nearest thousandth.
    static double Rounded(double value);
    // The least thousandth not below the value (a hair below counts as on it). Glyphs placed at
    // sums of such values never fall short of where they are meant to be: a renderer that snaps
    // glyphs to fractions of a pixel by rounding down would otherwise put a glyph meant to sit on
    // a boundary a whole step to the left.
    static double RoundedUp(double value);

private:
    std::string mText;
};
