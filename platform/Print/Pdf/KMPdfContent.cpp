#include "platform/Print/Pdf/KMPdfContent.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// The number's text into `out` (room for 24 characters); answers its end.
char* FormatNumber(char* out, double value) {
    // Thousandths as an integer: exact, and faster than formatting a double.
    const auto thousandths = static_cast<std::uint64_t>(std::abs(value) * 1000.0 + 0.5);
    if (value < 0 && thousandths != 0) *out++ = '-';
    out = std::to_chars(out, out + 21, thousandths / 1000).ptr;
    const auto fraction = static_cast<unsigned>(thousandths % 1000);
    if (fraction == 0) return out;
    *out++ = '.';
    *out++ = static_cast<char>('0' + fraction / 100);
    if (fraction % 100 == 0) return out;
    *out++ = static_cast<char>('0' + fraction / 10 % 10);
    if (fraction % 10 == 0) return out;
    *out++ = static_cast<char>('0' + fraction % 10);
    return out;
}

}  // namespace

double KMPdfContent::Rounded(double value) {
    return static_cast<double>(std::llround(value * 1000.0)) / 1000.0;
}

double KMPdfContent::RoundedUp(double value) {
    return std::ceil(value * 1000.0 - 1e-6) / 1000.0;
}

void KMPdfContent::AppendNumber(std::string& out, double value) {
    char text[32];
    out.append(text, FormatNumber(text, value));
}

KMPdfContent& KMPdfContent::Number(double value) {
    char text[32];
    char* end = FormatNumber(text, value);
    *end++ = ' ';
    mText.append(text, end);
    return *this;
}

KMPdfContent& KMPdfContent::Integer(std::int64_t value) {
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    mText.append(digits, end);
    mText.push_back(' ');
    return *this;
}

KMPdfContent& KMPdfContent::Name(std::string_view name) {
    mText.push_back('/');
    mText.append(name);
    mText.push_back(' ');
    return *this;
}

KMPdfContent& KMPdfContent::Glyph(unsigned glyph) {
    char code[4];
    int length = 0;
    for (const unsigned byte : {(glyph >> 8) & 0xFF, glyph & 0xFF}) {
        // A reader turns a bare carriage return in a string into a line feed; brackets and the
        // backslash are the string's own syntax.
        switch (byte) {
            case '(':
            case ')':
            case '\\':
                code[length++] = '\\';
                code[length++] = static_cast<char>(byte);
                break;
            case '\r':
                code[length++] = '\\';
                code[length++] = 'r';
                break;
            default:
                code[length++] = static_cast<char>(byte);
        }
    }
    mText.append(code, static_cast<std::size_t>(length));
    return *this;
}
