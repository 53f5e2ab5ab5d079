#include "xml/Cursor/detail/KVXMLChars.h"

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

bool IsAllowedInXML(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Decodes the sequence at `i` (advancing past it); kInvalid for a malformed or overlong one.
// Encoded surrogates decode as themselves so that the caller can drop them.
char32_t DecodeUTF8(const std::string& text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return kInvalid;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return kInvalid;
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return kInvalid;
        c = (c << 6) | (next & 0x3F);
        ++i;
    }
    return c < least || c > 0x10FFFF ? kInvalid : c;
}

void AppendUTF16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

void AppendUTF8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// An ASCII character XML allows, which stands for itself in every encoding here.
bool IsPlainASCII(unsigned char c) {
    return c < 0x80 && (c >= 0x20 || c == 0x9 || c == 0xA || c == 0xD);
}

// How many leading bytes of the text are plain ASCII.
std::size_t PlainASCIIPrefix(const std::string& utf8) {
    std::size_t i = 0;
    while (i < utf8.size() && IsPlainASCII(static_cast<unsigned char>(utf8[i]))) ++i;
    return i;
}

// Emits each allowed character from byte `i` on.
template <class Emit>
void ForEachAllowed(const std::string& utf8, Emit emit, std::size_t i = 0) {
    while (i < utf8.size()) {
        const char32_t c = DecodeUTF8(utf8, i);
        if (c != kInvalid && IsAllowedInXML(c)) emit(c);
    }
}

}  // namespace

namespace KVXMLChars {

std::u16string ToCleanUTF16(const std::string& utf8) {
    // Names and most texts are plain ASCII: those bytes are widened in one pass.
    const std::size_t plain = PlainASCIIPrefix(utf8);
    std::u16string out(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(plain));
    if (plain == utf8.size()) return out;
    out.reserve(utf8.size());
    ForEachAllowed(
        utf8, [&](char32_t c) { AppendUTF16(out, c); }, plain);
    return out;
}

std::u16string ToUTF16(const std::string& utf8) {
    const std::size_t plain = PlainASCIIPrefix(utf8);
    std::u16string out(utf8.begin(), utf8.begin() + static_cast<std::ptrdiff_t>(plain));
    if (plain == utf8.size()) return out;
    out.reserve(utf8.size());
    std::size_t i = plain;
    while (i < utf8.size()) {
        const char32_t c = DecodeUTF8(utf8, i);
        if (c != kInvalid) AppendUTF16(out, c);
    }
    return out;
}

std::string ToUTF8(const char16_t* units) {
    std::string out;
    if (!units) return out;
    // Most texts are plain ASCII (a picture's text always is): those units are narrowed in one
    // pass into a block of the right size.
    const char16_t* p = units;
    while (*p && *p < 0x80) ++p;
    out.assign(units, p);
    if (!*p) return out;
    for (; *p; ++p) {
        char32_t c = *p;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (p[1] < 0xDC00 || p[1] > 0xDFFF) continue;
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            continue;
        }
        AppendUTF8(out, c);
    }
    return out;
}

std::string Clean(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    ForEachAllowed(utf8, [&](char32_t c) { AppendUTF8(out, c); });
    return out;
}

}  // namespace KVXMLChars
