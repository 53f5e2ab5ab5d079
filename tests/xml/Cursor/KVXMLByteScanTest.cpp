// The printer's word-at-a-time scans find the byte a plain byte-by-byte scan finds, at every start
// and alignment, over seeded random texts rich in the bytes that are escaped or cleaned.
#include "xml/Cursor/detail/KVXMLByteScan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace {

bool IsTextEscape(unsigned char c) {
    return c == '&' || c == '<' || c == '>' || c == '\r';
}

bool IsAttributeEscape(unsigned char c) {
    return c == '&' || c == '<' || c == '"' || c == '\r' || c == '\n' || c == '\t';
}

bool IsUnprintable(unsigned char c) {
    return c < 0x20 || c > 0x7E;
}

std::size_t FindByBytes(std::string_view text, std::size_t from, bool (*flagged)(unsigned char)) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (flagged(static_cast<unsigned char>(text[i]))) return i;
    return text.size();
}

struct ScanCase {
    const char* name;
    bool (*flagged)(unsigned char);
    bool (*mayHold)(std::uint64_t);
};

const ScanCase kScans[] = {
    {"text escapes", &IsTextEscape, &KVXMLByteScan::MayHoldTextEscape},
    {"attribute escapes", &IsAttributeEscape, &KVXMLByteScan::MayHoldAttributeEscape},
    {"unprintable bytes", &IsUnprintable, &KVByteScan::MayHoldUnprintable},
};

TEST(KVXMLByteScanTest, EveryScanFindsWhatAByteByByteScanFinds) {
    // Letters most often, and every byte next to a flagged one in value.
    static const unsigned char kBytes[] = {'a',  'b',  ' ',  '&',  '<',  '>',  '"',  '\'',
                                           '\r', '\n', '\t', 0x00, 0x1F, 0x20, 0x7E, 0x7F,
                                           0x80, 0xC3, 0xA9, 0xFF, '%',  '=',  '?',  ';'};
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const std::size_t length = random() % 70;
        const unsigned rare = 2 + random() % 30;  // one byte in `rare` is any of the table
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += static_cast<char>(random() % rare ? 'a' + random() % 26
                                                      : kBytes[random() % std::size(kBytes)]);
        for (const ScanCase& scan : kScans) {
            for (std::size_t from = 0; from <= text.size(); ++from) {
                const std::size_t found = KVByteScan::FindFlagged(text, from, scan.flagged, scan.mayHold);
                ASSERT_EQ(FindByBytes(text, from, scan.flagged), found)
                    << scan.name << ", seed " << seed << ", from " << from;
            }
        }
    }
}

}  // namespace
