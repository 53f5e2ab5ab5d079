/*
 * Writes operands straight into free room at the end of one buffer. Each writer asks Room for the
 * most its text can take, writes there, and then advances mSize by what it used. Room may move the
 * buffer through Grow, so a pointer from it holds only until the next request.
 */
#include "platform/Print/Pdf/KMPdfContent.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

// The number's text into `out` (room for 24 characters); answers its end.
char* FormatNumber(char* out, double value) {
    // Thousandths as an integer: exact, and faster than formatting a double.
    const auto thousandths = static_cast<std::uint64_t>(std::abs(value) * 1000.0 + 0.5);
    // The sign waits for the rounding, so -0.0004 gives "0" and not "-0".
    if (value < 0 && thousandths != 0) *out++ = '-';
    out = std::to_chars(out, out + 21, thousandths / 1000).ptr;
    const auto fraction = static_cast<unsigned>(thousandths % 1000);
    // Trailing zeros are left off: 12.05 has the fraction 50 and ends after its second digit, as
    // "12.05".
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
    // The 1e-6 keeps floating-point noise from adding a step: 600.0000000001 thousandths stay 600,
    // while 600.2 become 601.
    return std::ceil(value * 1000.0 - 1e-6) / 1000.0;
}

void KMPdfContent::AppendNumber(std::string& out, double value) {
    char text[32];
    out.append(text, FormatNumber(text, value));
}

void KMPdfContent::Grow(std::size_t bytes) {
    // At least a page's usual text at first (a screenplay page writes some 6 KB), then doubling.
    constexpr std::size_t kFirstRoom = 16 * 1024;
    // With 16384 bytes of room and 16000 used, a request for 40000 more doubles twice, to 65536.
    std::size_t capacity = mCapacity == 0 ? kFirstRoom : mCapacity * 2;
    while (capacity - mSize < bytes) capacity *= 2;
    auto data = std::make_unique_for_overwrite<char[]>(capacity);
    if (mSize > 0) std::memcpy(data.get(), mData.get(), mSize);
    mData = std::move(data);
    mCapacity = capacity;
}

KMPdfContent& KMPdfContent::Number(double value) {
    char* out = Room(32);
    char* end = FormatNumber(out, value);
    *end++ = ' ';
    mSize += static_cast<std::size_t>(end - out);
    return *this;
}

KMPdfContent& KMPdfContent::Integer(std::int64_t value) {
    char* out = Room(24);
    char* end = std::to_chars(out, out + 23, value).ptr;
    *end++ = ' ';
    mSize += static_cast<std::size_t>(end - out);
    return *this;
}

KMPdfContent& KMPdfContent::Name(std::string_view name) {
    char* out = Room(name.size() + 2);
    out[0] = '/';
    std::memcpy(out + 1, name.data(), name.size());
    out[name.size() + 1] = ' ';
    mSize += name.size() + 2;
    return *this;
}

KMPdfContent& KMPdfContent::EscapedGlyph(unsigned high, unsigned low) {
    // Both bytes may need an escape: glyph 0x2829 is a pair of brackets and takes all four.
    char* out = Room(4);
    char* at = out;
    for (const unsigned byte : {high, low}) {
        // A backslash before a raw carriage return would read as a line continuation and both
        // would vanish, hence the letter.
        if (byte == '\r') {
            *at++ = '\\';
            *at++ = 'r';
        } else if (!IsPlainByte(byte)) {
            *at++ = '\\';
            *at++ = static_cast<char>(byte);
        } else {
            *at++ = static_cast<char>(byte);
        }
    }
    mSize += static_cast<std::size_t>(at - out);
    return *this;
}
