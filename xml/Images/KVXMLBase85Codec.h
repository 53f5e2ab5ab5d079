#pragma once
// KVXMLBase85Codec: the text form of a picture's bytes in the native file.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Bytes as base-85 text, four at a time: the bytes are padded with zeros to a multiple of four;
// each group, read as a little-endian unsigned 32-bit number, is "~" when it is 0 and otherwise
// five digits, most significant first, each the character of code digit + 33 except that 5, 27
// and 29 are written "v", "w" and "x" (so "&", "<" and ">" never occur). Both directions take one
// pass over their input into one reserved output.
class KVXMLBase85Codec {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The padded length of `count` bytes: the next multiple of four.
    static std::int64_t PaddedLength(std::size_t count);
    // The text of the bytes (padded as above).
    static std::string Encode(std::span<const std::uint8_t> bytes);

    // The bytes of a text whose padded length the file gives as `length`. White space between
    // characters is skipped. A group ends after five digits or at a "~"; its value is the sum of
    // each digit read times 85 to the power 4 − its place (in 32-bit arithmetic), so "~" alone is
    // 0; a group is stored, as four little-endian bytes, when any of its characters was read. The
    // result is `length` bytes long, or longer when the text holds more groups.
    // Refused (empty answer): a negative length; a length above four bytes per non-blank
    // character (more than any text of that size can hold); a character that is no digit 0 to
    // 84, "~" or white space.
    static std::optional<Bytes> Decode(std::string_view text, std::int64_t length);
};
