/*
 * Parses text values by reading single bytes and stepping back over the first one that does not
 * belong to the token. Numbers and words skip leading white space first, while ReadLine reads in
 * pieces and then corrects the position. A number that cannot be parsed is reported as -1, so it
 * looks the same as a stored -1.
 */
#include "Common/Streams/KVITextStream.h"

#include <charconv>

#include "Common/Strings/KVString.h"

namespace {

constexpr int kLinePiece = 100;

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

KVITextStream::KVITextStream(KVMemObject& block) : KVIStream(block) {
    Rewind();
}

KVITextStream::KVITextStream(KVFileStream& file) : KVIStream(file) {
    Rewind();
}

bool KVITextStream::IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool KVITextStream::ReadChar(char& c) {
    return ReadBytes(&c, 1) == 1;
}

// Valid only right after a successful ReadChar, since it moves back exactly one byte.
void KVITextStream::PutBack() {
    SetPosition(GetPosition() - 1);
}

void KVITextStream::SkipWhiteSpace() {
    char c = 0;
    while (ReadChar(c)) {
        if (!IsWhiteSpace(c)) {
            PutBack();
            return;
        }
    }
}

std::string KVITextStream::ReadNumberToken() {
    std::string token;
    char c = 0;
    while (ReadChar(c)) {
        // A sign counts only as the first character: "12-5" yields "12" and leaves "-5" for the
        // next read.
        const bool sign = token.empty() && (c == '+' || c == '-');
        if (!sign && (c < '0' || c > '9')) {
            PutBack();
            break;
        }
        token += c;
    }
    return token;
}

KVIStream& KVITextStream::operator>>(char& value) {
    char c = 0;
    if (ReadChar(c)) value = c;
    return *this;
}

KVIStream& KVITextStream::operator>>(std::int16_t& value) {
    std::int32_t wide = 0;
    *this >> wide;
    // 70000 becomes 4464, while text that is no number stays -1.
    value = static_cast<std::int16_t>(wide);  // the low 16 bits
    return *this;
}

KVIStream& KVITextStream::operator>>(std::int32_t& value) {
    SkipWhiteSpace();
    const std::string token = ReadNumberToken();
    // from_chars takes no "+"; a sign without digits, or a number outside the int32 range, is
    // no number.
    const char* first = token.data();
    const char* last = token.data() + token.size();
    if (first != last && *first == '+') ++first;
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // "+7" gives 7; a lone "+" or 3000000000 gives -1.
    value = (error == std::errc() && end == last) ? number : -1;
    return *this;
}

KVIStream& KVITextStream::ReadString(KVString& value) {
    SkipWhiteSpace();
    char c = 0;
    while (ReadChar(c)) {
        if (IsWhiteSpace(c)) {
            PutBack();
            break;
        }
        value += c;
    }
    return *this;
}

std::string KVITextStream::ReadLine() {
    std::string line;
    const int start = GetPosition();
    char piece[kLinePiece];
    bool ended = false;
    while (!ended) {
        const int read = ReadBytes(piece, kLinePiece);
        if (read <= 0) break;
        int used = 0;
        while (used < read && !IsLineEnd(piece[used])) ++used;
        line.append(piece, static_cast<std::size_t>(used));
        ended = used < read;
    }
    // The last piece may reach past the line, so the stream returns to the first line end: for
    // "abc\r\n" read from 0, that is position 3.
    SetPosition(start + static_cast<int>(line.size()));
    char c = 0;
    // Consumes the whole run of line ends, so CR LF counts as one break and blank lines vanish:
    // "a\n\nb" yields "a", then "b".
    while (ReadChar(c)) {
        if (!IsLineEnd(c)) {
            PutBack();
            break;
        }
    }
    return line;
}
