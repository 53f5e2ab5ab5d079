#include "platform/Print/Pdf/KMPdfContent.h"

#include <charconv>
#include <cmath>

void KMPdfContent::AppendNumber(std::string& out, double value) {
    // Thousandths as an integer: exact, and faster than formatting a double.
    std::int64_t thousandths = std::llround(value * 1000.0);
    if (thousandths < 0) {
        out.push_back('-');
        thousandths = -thousandths;
    }
    char digits[24];
    const std::int64_t whole = thousandths / 1000;
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, whole);
    out.append(digits, end);
    int fraction = static_cast<int>(thousandths % 1000);
    if (fraction == 0) return;
    char tail[4] = {'.', static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                    static_cast<char>('0' + fraction % 10)};
    int length = 4;
    while (tail[length - 1] == '0') --length;
    out.append(tail, static_cast<std::size_t>(length));
}

KMPdfContent& KMPdfContent::Number(double value) {
    AppendNumber(mText, value);
    mText.push_back(' ');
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
    static constexpr char kHex[] = "0123456789ABCDEF";
    const char code[4] = {kHex[(glyph >> 12) & 15], kHex[(glyph >> 8) & 15], kHex[(glyph >> 4) & 15],
                          kHex[glyph & 15]};
    mText.append(code, 4);
    return *this;
}
