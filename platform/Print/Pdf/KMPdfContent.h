#pragma once
// KMPdfContent: the text of one PDF content stream, operators and their operands.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

// Operands are written as the shortest text that keeps a thousandth of a unit (points on a page),
// each followed by a space; operators end with a newline. The text is kept for the page's stream
// in a buffer of its own that grows by doubling and is kept from page to page: a page's glyphs
// are written a few bytes at a time, tens of thousands of times, and each write is a copy into
// room already there.
class KMPdfContent {
public:
    KMPdfContent() { Grow(0); }

    KMPdfContent& Number(double value);
    KMPdfContent& Integer(std::int64_t value);
    // A name operand: `name` without its slash.
    KMPdfContent& Name(std::string_view name);
    // A glyph index as its two bytes (high first) in a literal string, the bytes a string's syntax
    // gives meaning to escaped: half the size of hex digits, before compression.
    KMPdfContent& Glyph(unsigned glyph) {
        const unsigned high = (glyph >> 8) & 0xFF;
        const unsigned low = glyph & 0xFF;
        if (IsPlainByte(high) && IsPlainByte(low)) {
            char* out = Room(2);
            out[0] = static_cast<char>(high);
            out[1] = static_cast<char>(low);
            mSize += 2;
            return *this;
        }
        return EscapedGlyph(high, low);
    }
    // Text written as it is: operators, brackets.
    KMPdfContent& Raw(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        mSize += text.size();
        return *this;
    }
    // The operator and the end of its line.
    KMPdfContent& Op(std::string_view op) {
        char* out = Room(op.size() + 1);
        std::memcpy(out, op.data(), op.size());
        out[op.size()] = '\n';
        mSize += op.size() + 1;
        return *this;
    }

    // The text written since the last Clear; valid until the next write.
    std::string_view Text() const { return {mData.get(), mSize}; }
    // Empties the text; the room stays for the next page.
    void Clear() { mSize = 0; }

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
    // A byte a literal string holds as it is: not a bracket, the backslash or a carriage return
    // (which a reader turns into a line feed).
    static bool IsPlainByte(unsigned byte) {
        return byte != '(' && byte != ')' && byte != '\\' && byte != '\r';
    }
    KMPdfContent& EscapedGlyph(unsigned high, unsigned low);
    // Room for `bytes` more at the end of the text, where the next write goes.
    char* Room(std::size_t bytes) {
        if (mCapacity - mSize < bytes) Grow(bytes);
        return mData.get() + mSize;
    }
    void Grow(std::size_t bytes);

    std::unique_ptr<char[]> mData;
    std::size_t mSize = 0;
    std::size_t mCapacity = 0;
};
