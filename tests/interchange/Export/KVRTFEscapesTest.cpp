// The RTF text escaped as a walk over every byte escapes it, wherever the bytes to escape stand in
// the eight-byte words the escaping passes over together.
#include <gtest/gtest.h>

#include <unicode/utf8.h>

#include <random>
#include <string>

#include "interchange/Export/KVRTFExportObject.h"

namespace {

std::string Unit(std::uint32_t unit) {
    const int value = unit > 0x7FFF ? static_cast<int>(unit) - 0x10000 : static_cast<int>(unit);
    return "\\u" + std::to_string(value) + "?";
}

std::string EscapedCharacterByCharacter(const std::string& text, bool last) {
    std::string out;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) c = 0xFFFD;
        if (c == '\r')
            out += "\\par ";
        else if (c == '\n')
            out += "\\line ";
        else if (c == '\t')
            out += "\\tab ";
        else if (c == '{' || c == '}' || c == '\\')
            out += std::string("\\") + static_cast<char>(c);
        else if (c < 0x80)
            out += static_cast<char>(c);
        else if (c > 0xFFFF)
            out += Unit(U16_LEAD(c)) + Unit(U16_TRAIL(c));
        else
            out += Unit(static_cast<std::uint32_t>(c));
    }
    if (last) out += "\\par ";
    return out;
}

TEST(KVRTFEscapesTest, EveryEscapeIsWhereItsCharacterWas) {
    // Bytes next to the escaped ones in value, controls, UTF-8 of two to four bytes, a broken
    // sequence and a NUL among them.
    const std::string pieces[] = {"a",
                                  "z",
                                  "{",
                                  "}",
                                  "|",
                                  "~",
                                  "\\",
                                  "[",
                                  "\r",
                                  "\n",
                                  "\t",
                                  "\x1F",
                                  " ",
                                  "\xC3\xA9",
                                  "\xE2\x80\x9C",
                                  "\xF0\x9F\x98\x80",
                                  "\xC3",
                                  std::string(1, '\0')};
    std::mt19937 random(1);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        for (int k = static_cast<int>(random() % 60); k > 0; --k)
            text += pieces[random() % std::size(pieces)];
        // Drawn apart from the text, so the closing \par is tried with empty texts as well as with
        // long ones.
        const bool last = random() % 2 == 0;
        EXPECT_EQ(EscapedCharacterByCharacter(text, last), KVRTFExportObject::Escaped(text, last)) << text;
    }
    // Twenty-four bytes are three eight-byte words, so each special byte is tried at every offset
    // of a first, a middle and a last word, with nothing else to escape around it.
    for (std::size_t at = 0; at < 24; ++at) {
        for (const char special : {'{', '}', '\\', '\r', '\t'}) {
            std::string text(24, 'x');
            text[at] = special;
            EXPECT_EQ(EscapedCharacterByCharacter(text, false), KVRTFExportObject::Escaped(text, false))
                << at;
        }
    }
}

}  // namespace
