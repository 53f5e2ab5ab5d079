#include "xml/Images/KVXMLBase85Codec.h"

#include <array>

namespace {

constexpr std::uint32_t kBase = 85;
constexpr int kDigits = 5;
constexpr int kGroupBytes = 4;
constexpr char kZeroGroup = '~';
constexpr std::uint8_t kNotADigit = 0xFF;
constexpr std::uint8_t kBlank = 0xFE;
constexpr std::uint8_t kGroupEnd = 0xFD;

// The characters of the digits 0 to 84.
constexpr std::array<char, kBase> MakeDigitCharacters() {
    std::array<char, kBase> characters{};
    for (std::uint32_t digit = 0; digit < kBase; ++digit) characters[digit] = static_cast<char>(digit + 33);
    characters[5] = 'v';
    characters[27] = 'w';
    characters[29] = 'x';
    return characters;
}

// What each character of a text stands for: a digit, a blank, the group end, or nothing.
constexpr std::array<std::uint8_t, 256> MakeCharacterValues() {
    std::array<std::uint8_t, 256> values{};
    for (std::uint8_t& value : values) value = kNotADigit;
    // Every character from "!" to "u" is its code − 33, "&", "<" and ">" included.
    for (std::uint32_t digit = 0; digit < kBase; ++digit)
        values[digit + 33] = static_cast<std::uint8_t>(digit);
    values['v'] = 5;
    values['w'] = 27;
    values['x'] = 29;
    values[static_cast<unsigned char>(kZeroGroup)] = kGroupEnd;
    for (const char blank : {' ', '\t', '\r', '\n', '\f', '\v'})
        values[static_cast<unsigned char>(blank)] = kBlank;
    return values;
}

constexpr std::array<char, kBase> kDigitCharacters = MakeDigitCharacters();
constexpr std::array<std::uint8_t, 256> kCharacterValues = MakeCharacterValues();
// 85 to the power 4 − place, for the places 0 to 4.
constexpr std::array<std::uint32_t, kDigits> kPlaceValues = {85u * 85 * 85 * 85, 85u * 85 * 85, 85u * 85, 85u,
                                                             1u};

void AppendGroup(std::string& text, std::uint32_t value) {
    if (value == 0) {
        text.push_back(kZeroGroup);
        return;
    }
    char digits[kDigits];
    for (int place = kDigits - 1; place >= 0; --place) {
        digits[place] = kDigitCharacters[value % kBase];
        value /= kBase;
    }
    text.append(digits, kDigits);
}

// Groups are stored one after the other from the start.
void StoreGroup(KVXMLBase85Codec::Bytes& bytes, std::uint32_t value) {
    for (int index = 0; index < kGroupBytes; ++index)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * index)));
}

}  // namespace

std::int64_t KVXMLBase85Codec::PaddedLength(std::size_t count) {
    return static_cast<std::int64_t>((count + kGroupBytes - 1) / kGroupBytes * kGroupBytes);
}

std::string KVXMLBase85Codec::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(static_cast<std::size_t>(PaddedLength(bytes.size()) / kGroupBytes * kDigits));
    const std::size_t whole = bytes.size() / kGroupBytes * kGroupBytes;
    for (std::size_t at = 0; at < whole; at += kGroupBytes) {
        AppendGroup(text, static_cast<std::uint32_t>(bytes[at]) |
                              static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                              static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
                              static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    }
    if (whole < bytes.size()) {
        // The last group with its zero padding.
        std::uint32_t value = 0;
        for (std::size_t at = whole; at < bytes.size(); ++at)
            value |= static_cast<std::uint32_t>(bytes[at]) << (8 * (at - whole));
        AppendGroup(text, value);
    }
    return text;
}

std::optional<KVXMLBase85Codec::Bytes> KVXMLBase85Codec::Decode(std::string_view text, std::int64_t length) {
    if (length < 0) return std::nullopt;
    Bytes bytes;
    // Never more than the text can hold: five digits or a "~" per group.
    bytes.reserve(text.size() / kDigits * kGroupBytes + kGroupBytes);
    std::size_t characters = 0;
    std::uint32_t value = 0;
    int place = 0;
    for (const char character : text) {
        const std::uint8_t meaning = kCharacterValues[static_cast<unsigned char>(character)];
        if (meaning == kBlank) continue;
        if (meaning == kNotADigit) return std::nullopt;
        ++characters;
        if (meaning == kGroupEnd) {
            StoreGroup(bytes, value);
            value = 0;
            place = 0;
            continue;
        }
        value += meaning * kPlaceValues[place];
        if (++place == kDigits) {
            StoreGroup(bytes, value);
            value = 0;
            place = 0;
        }
    }
    if (place > 0) StoreGroup(bytes, value);
    if (static_cast<std::uint64_t>(length) > static_cast<std::uint64_t>(characters) * kGroupBytes)
        return std::nullopt;
    if (bytes.size() < static_cast<std::size_t>(length)) bytes.resize(static_cast<std::size_t>(length));
    return bytes;
}
