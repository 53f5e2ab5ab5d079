#pragma once
// Readable colours in test failure messages: {red, green, blue} in hex.

#include <ostream>

#include "Common/Graphics/KVColor.h"

inline void PrintTo(const KVColor& color, std::ostream* out) {
    *out << std::hex << "{0x" << color.GetRed() << ", 0x" << color.GetGreen() << ", 0x" << color.GetBlue()
         << "}" << std::dec;
}
