#pragma once
// KVSmartTypeUnits: conversions between the UTF-8 text SmartType matches and the UTF-16 offsets of
// the script text, inline because every key typed in a SmartType part passes through them.

#include <algorithm>
#include <string>

namespace KVSmartTypeUnits {

// The number of UTF-16 units the first `bytes` bytes of the UTF-8 text make.
inline int UnitsOfBytes(const std::string& text, int bytes) {
    int units = 0;
    const int end = std::min(bytes, static_cast<int>(text.size()));
    for (int i = 0; i < end; ++i) {
        const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if ((byte & 0xC0) == 0x80) continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

// The number of bytes of the UTF-8 text the first `units` UTF-16 units take.
inline int BytesOfUnits(const std::string& text, int units) {
    int counted = 0;
    std::size_t i = 0;
    while (i < text.size() && counted < units) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        counted += byte >= 0xF0 ? 2 : 1;
        i += length;
    }
    return static_cast<int>(std::min(i, text.size()));
}

inline int UnitLength(const std::string& text) {
    return UnitsOfBytes(text, static_cast<int>(text.size()));
}

inline char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

}  // namespace KVSmartTypeUnits
