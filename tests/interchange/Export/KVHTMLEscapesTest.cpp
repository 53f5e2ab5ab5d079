// The HTML page's lines escaped as a byte-by-byte replacement of "&", "<" and ">" escapes them,
// wherever the bytes stand in the sixteen-byte blocks and eight-byte words the escaping passes
// over together.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "interchange/Export/KVHTMLTextExportObject.h"

namespace {

std::string EscapedByteByByte(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

TEST(KVHTMLEscapesTest, EveryReferenceIsWhereTheByteWas) {
    // Bytes next to the three in value, high bytes of UTF-8 and the line's own ends among them.
    const std::string alphabet = std::string("a&<>%'=?\r\n ") + "\xC3\xA9\xF0\x9F\x98\x80" + '\0';
    std::mt19937 random(1);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (int k = static_cast<int>(random() % 100); k > 0; --k)
            text += alphabet[random() % alphabet.size()];
        EXPECT_EQ(EscapedByteByByte(text), KVHTMLTextExportObject::Escaped(text)) << text;
    }
    for (std::size_t at = 0; at < 48; ++at) {
        for (const char special : {'&', '<', '>'}) {
            std::string text(48, 'x');
            text[at] = special;
            EXPECT_EQ(EscapedByteByByte(text), KVHTMLTextExportObject::Escaped(text)) << at;
        }
    }
}

}  // namespace
