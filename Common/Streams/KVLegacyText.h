#pragma once
// KVLegacyText: turns strings stored by format versions 9 and older into UTF-8.

#include <cstdint>
#include <string>

// Converts the bytes of a legacy string to UTF-8, each byte one UTF-16 code unit.
// Encoding 1 is Windows-1252 (its five undefined bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D become
// U+25AF; 0xA0-0xFF are Latin-1), encoding 2 Mac OS Roman (0xDB the euro sign, 0xF0 U+F8FF);
// other encodings return the bytes unchanged.
class KVLegacyText {
public:
    static std::string ToUTF8(const std::string& bytes, std::int16_t encoding);
    // The code unit of one byte in the encoding.
    static char16_t Decode(std::uint8_t byte, std::int16_t encoding);
};
